-- Every variable local, as a Lua programmer writes it (count_globals.lua keeps
-- the counters in globals, as the Vok program does).
local n = tonumber(arg[1])
local start = os.clock()
local i, s = 0, 0
while i < n do
    i = i + 1
    s = s + i % 7
end
print(os.clock() - start, s)
