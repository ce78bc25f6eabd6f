-- Draws the demo game's pictures that no other file makes, as uncompressed
-- BMP files:
--   lua5.4 tools/make_images.lua game
-- levels/level1/img/peon.bmp: a 15 x 15 peon, 24 bits per pixel; the one of
-- levels/level2/img/peon.bmp wears blue instead of green.
-- levels/level2/img/field.bmp: the stony field, 8 x 8 pixels of sand in two
-- shades, stretched over the window.
-- SysPics/select.bmp: the selection frame, 8 x 8 pixels of one translucent
-- green at 32 bits per pixel; a plain fill stays even however far the frame
-- is stretched, where a drawn border would grow thick and blurred.

local function u16(v) return string.pack("<I2", v) end
local function u32(v) return string.pack("<I4", v) end

-- pixel(x, y) returns r, g, b, a for the pixel at column x, row y (0 is the top).
local function bmp(path, width, height, bytesPerPixel, pixel)
  local rows = {}
  local rowPadding = (4 - (width * bytesPerPixel) % 4) % 4
  for y = height - 1, 0, -1 do  -- BMP rows run bottom to top
    local row = {}
    for x = 0, width - 1 do
      local r, g, b, a = pixel(x, y)
      row[#row + 1] = bytesPerPixel == 4 and string.char(b, g, r, a) or string.char(b, g, r)
    end
    rows[#rows + 1] = table.concat(row) .. string.rep("\0", rowPadding)
  end
  local data = table.concat(rows)
  local header = "BM" .. u32(14 + 40 + #data) .. u32(0) .. u32(14 + 40)
  local info = u32(40) .. u32(width) .. u32(height) .. u16(1) .. u16(bytesPerPixel * 8)
      .. u32(0) .. u32(#data) .. u32(2835) .. u32(2835) .. u32(0) .. u32(0)
  local file = assert(io.open(path, "wb"))
  file:write(header, info, data)
  file:close()
end

local peon = {
  "...............",
  "......###......",
  ".....#ooo#.....",
  ".....#ooo#.....",
  "......###......",
  "....#######....",
  "...#ggggggg#...",
  "..#gg#ggg#gg#..",
  "..#o##ggg##o#..",
  "....#ggggg#....",
  "....#bbbbb#....",
  "....#bb#bb#....",
  "....#bb#bb#....",
  "...##b#.#b##...",
  "...............",
}
local peonColours = {
  ["."] = {235, 225, 190}, ["#"] = {40, 30, 20}, o = {225, 170, 120},
  g = {60, 140, 60}, b = {110, 70, 40},
}

local folder = arg[1] or "game"
local function drawPeon(path, colours)
  bmp(path, 15, 15, 3, function(x, y)
    local c = colours[peon[y + 1]:sub(x + 1, x + 1)]
    return c[1], c[2], c[3], 255
  end)
end
drawPeon(folder .. "/levels/level1/img/peon.bmp", peonColours)
local blueShirt = {}
for key, colour in pairs(peonColours) do blueShirt[key] = colour end
blueShirt.g = {60, 90, 170}
drawPeon(folder .. "/levels/level2/img/peon.bmp", blueShirt)
bmp(folder .. "/levels/level2/img/field.bmp", 8, 8, 3, function(x, y)
  if (x * 3 + y * 5) % 7 == 0 then return 196, 178, 140, 255 end
  return 214, 196, 156, 255
end)
bmp(folder .. "/SysPics/select.bmp", 8, 8, 4, function()
  return 0, 200, 0, 64
end)
