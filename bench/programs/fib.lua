local n = tonumber(arg[1])
local start = os.clock()
local function fib(k)
    if k < 2 then
        return k
    end
    return fib(k - 1) + fib(k - 2)
end
local result = fib(n)
print(os.clock() - start, result)
