-- Makes the demo game's sound as a 16-bit mono WAVE file:
--   lua5.4 tools/make_sounds.lua game
-- levels/level1/snd/click.wav: a short wooden knock, 0.12 s at 22050 Hz, two
-- falling tones that die away fast, loud enough to hear at volume 64 of 128.

local rate = 22050
local length = math.floor(rate * 0.12)

local samples = {}
for i = 0, length - 1 do
  local t = i / rate
  local pitch = 660 - 1500 * t
  local value = (0.6 * math.sin(2 * math.pi * pitch * t) + 0.25 * math.sin(2 * math.pi * 2.5 * pitch * t))
      * math.exp(-t * 38)
  samples[#samples + 1] = string.pack("<i2", math.floor(value * 32767 + 0.5))
end
local data = table.concat(samples)

local format = string.pack("<I2I2I4I4I2I2", 1, 1, rate, rate * 2, 2, 16)
local file = assert(io.open((arg[1] or "game") .. "/levels/level1/snd/click.wav", "wb"))
file:write("RIFF", string.pack("<I4", 4 + 8 + #format + 8 + #data), "WAVE",
  "fmt ", string.pack("<I4", #format), format, "data", string.pack("<I4", #data), data)
file:close()
