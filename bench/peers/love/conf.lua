-- The window of a Vok game: 640 x 480, no vsync; only the modules the scenes use.
function love.conf(t)
    t.window.title = "peer"
    t.window.width = 640
    t.window.height = 480
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.touch = false
    t.modules.video = false
end
