-- Relational results as 1 or 0, character constants as their byte values, as
-- the Vok program has them.
local n = tonumber(arg[1])
local start = os.clock()
local hits, i = 0, 0
while i < n do
    local c = 97 + i % 26
    hits = hits + (c >= 101 and 1 or 0) + (c <= 109 and 1 or 0) * 2 - (c == 122 and 1 or 0)
        + (c ~= 113 and 1 or 0) * (i // 3 - i // 4)
    i = i + 1
end
print(os.clock() - start, hits)
