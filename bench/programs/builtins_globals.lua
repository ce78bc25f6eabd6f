-- As builtins.lua with its counters and functions global: the extra column.
n = tonumber(arg[1])
local units = { [0] = { x = 0, y = 0 } }
local lastText, mouseX, lastTimer = 0, 0, 0
function getunitx(id) return units[id].x end
function getlastgametext() return lastText end
function getmousex() return mouseX end
function getlasttimer() return lastTimer end
local start = os.clock()
s = 0
local i = 0
while i < n do
    s = s + getunitx(0) + getlastgametext() + getmousex() + getlasttimer()
    i = i + 1
end
print(os.clock() - start, s)
