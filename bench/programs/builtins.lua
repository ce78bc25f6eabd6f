-- The runtime's query functions as the host would bind them: a look-up in a
-- table of units, and counters; the script keeps them in locals.
local n = tonumber(arg[1])
local units = { [0] = { x = 0, y = 0 } }
local lastText, mouseX, lastTimer = 0, 0, 0
local function getunitx(id) return units[id].x end
local function getlastgametext() return lastText end
local function getmousex() return mouseX end
local function getlasttimer() return lastTimer end
local start = os.clock()
local s, i = 0, 0
while i < n do
    s = s + getunitx(0) + getlastgametext() + getmousex() + getlasttimer()
    i = i + 1
end
print(os.clock() - start, s)
