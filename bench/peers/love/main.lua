-- bench/peers/love/main.lua: the scenes of the frame benchmark as a game of the
-- Lua engine would draw them, in its default loop without its 1 ms sleep (Vok's
-- pacing is out of the way too). VOK_PEERS_SCENE is units, pictures, texts,
-- numbers or timers, VOK_PEERS_N the count, VOK_PEERS_GAME the game folder (its picture
-- and font). Timers: N functions that each count on every 1 ms tick, the ticks
-- taken from the frame's time as the Lua engine's games do; after 3000 ticks
-- it prints "ticks_per_second=X" and quits.
local scene = os.getenv("VOK_PEERS_SCENE")
local n = tonumber(os.getenv("VOK_PEERS_N"))
local game = os.getenv("VOK_PEERS_GAME")

local image, font, sx, sy
local timers, counted, ticks, owed, started = {}, 0, 0, 0, nil

local function readFile(path)
    local file = assert(io.open(path, "rb"))
    local bytes = file:read("a")
    file:close()
    return love.filesystem.newFileData(bytes, path)
end

function love.load()
    love.graphics.setBackgroundColor(1, 1, 1)
    image = love.graphics.newImage(readFile(game .. "/levels/level1/img/peon.bmp"))
    font = love.graphics.newFont(readFile(game .. "/arial.ttf"), 12)
    love.graphics.setFont(font)
    for i = 1, (scene == "timers" and n or 0) do
        timers[i] = function() counted = counted + 1 end
    end
end

function love.update(dt)
    if scene ~= "timers" then return end
    started = started or love.timer.getTime()
    owed = owed + dt * 1000
    while owed >= 1 do
        owed = owed - 1
        for i = 1, n do timers[i]() end
        ticks = ticks + 1
    end
    if ticks >= 3000 then
        io.write(string.format("ticks_per_second=%.1f\n", ticks / (love.timer.getTime() - started)))
        io.flush()
        love.event.quit()
    end
end

function love.draw()
    if scene == "units" then
        local w, h = image:getDimensions()
        for i = 0, n - 1 do love.graphics.draw(image, i * 7 % 625, i * 13 % 465, 0, 15 / w, 15 / h) end
    elseif scene == "pictures" then
        local w, h = image:getDimensions()
        for i = 0, n - 1 do love.graphics.draw(image, i * 37 % 600, i * 53 % 440, 0, 40 / w, 40 / h) end
    elseif scene == "texts" then
        love.graphics.setColor(100 / 255, 100 / 255, 100 / 255)
        for i = 0, n - 1 do love.graphics.print("Score 1234", i * 41 % 560, i * 29 % 460) end
        love.graphics.setColor(1, 1, 1)
    elseif scene == "numbers" then
        love.graphics.setColor(100 / 255, 100 / 255, 100 / 255)
        for i = 0, n - 1 do love.graphics.print(tostring(i), i * 41 % 560, i * 29 % 460) end
        love.graphics.setColor(1, 1, 1)
    end
end

-- The default loop of love.run, less the sleep at the end of each frame.
function love.run()
    love.load()
    love.timer.step()
    return function()
        love.event.pump()
        for name, a in love.event.poll() do
            if name == "quit" then return a or 0 end
        end
        love.update(love.timer.step())
        love.graphics.origin()
        love.graphics.clear(love.graphics.getBackgroundColor())
        love.draw()
        love.graphics.present()
    end
end
