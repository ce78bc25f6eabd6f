#!/bin/bash
# Takes docs/demo.png: runs the built demo game under its own Xvfb, waits until
# its window has been up for a moment, and saves the window's picture as PNG.
#
#   tools/screenshot.sh [BUILD_DIR [OUTPUT]]
#
# BUILD_DIR is a configured and built tree (default: build), whose game/ folder
# is the runnable demo; OUTPUT defaults to docs/demo.png. Needs Xvfb and a C++
# compiler with the X11 and libpng headers, which the project's set-up installs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
output=$(realpath -m "${2:-$root/docs/demo.png}")
settle=${VOK_SCREENSHOT_DELAY:-1.5}

vok=$build/app/vok
game=$build/game
[ -x "$vok" ] || { echo "no vok in $build/app: build first" >&2; exit 1; }
[ -f "$game/levels/level1/script.txt" ] || { echo "no demo game in $game" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill -TERM "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
    [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The capture: waits for the window titled "Vok" or "Vok - ...", then saves
# what it shows, pixel by pixel, as an 8-bit RGB PNG.
cat > "$work/capture.cpp" <<'EOF'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

static int ignoreErrors(Display*, XErrorEvent*) { return 0; }

static bool isVokTitle(const char* title) {
    return title && (std::strcmp(title, "Vok") == 0 || std::strncmp(title, "Vok - ", 6) == 0);
}

static Window findVokWindow(Display* x, Window parent) {
    Window root, up, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        XWindowAttributes a;
        if (XFetchName(x, children[i], &title) && isVokTitle(title) &&
            XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable)
            found = children[i];
        if (title) XFree(title);
        if (!found) found = findVokWindow(x, children[i]);
    }
    if (children) XFree(children);
    return found;
}

static unsigned char channel(unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) { mask >>= 1; ++shift; }
    return mask ? static_cast<unsigned char>(((pixel >> shift) & mask) * 255 / mask) : 0;
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    double settle = std::atof(argv[2]);
    Display* x = XOpenDisplay(nullptr);
    if (!x) { std::fprintf(stderr, "cannot open the display\n"); return 1; }
    XSetErrorHandler(ignoreErrors);
    Window window = 0;
    for (int tries = 0; tries < 200 && !window; ++tries) {
        window = findVokWindow(x, DefaultRootWindow(x));
        if (!window) usleep(50000);
    }
    if (!window) { std::fprintf(stderr, "no Vok window appeared\n"); return 1; }
    // The first window can be replaced while the renderer is made: look again.
    usleep(static_cast<useconds_t>(settle * 1e6));
    window = findVokWindow(x, DefaultRootWindow(x));
    XWindowAttributes a;
    if (!window || !XGetWindowAttributes(x, window, &a)) { std::fprintf(stderr, "the Vok window is gone\n"); return 1; }
    XImage* image = XGetImage(x, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) { std::fprintf(stderr, "cannot read the window\n"); return 1; }

    FILE* file = std::fopen(argv[1], "wb");
    if (!file) { std::perror(argv[1]); return 1; }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) { std::fprintf(stderr, "cannot write %s\n", argv[1]); return 1; }
    png_init_io(png, file);
    png_set_IHDR(png, info, a.width, a.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    std::vector<unsigned char> row(static_cast<size_t>(a.width) * 3);
    for (int y = 0; y < a.height; ++y) {
        for (int column = 0; column < a.width; ++column) {
            unsigned long p = XGetPixel(image, column, y);
            row[column * 3] = channel(p, image->red_mask);
            row[column * 3 + 1] = channel(p, image->green_mask);
            row[column * 3 + 2] = channel(p, image->blue_mask);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    XDestroyImage(image);
    XCloseDisplay(x);
    return 0;
}
EOF
c++ -O1 -o "$work/capture" "$work/capture.cpp" -lX11 -lpng

# Xvfb picks a free display and writes its number once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 number <"$work/display" || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$number

(cd "$game" && exec "$vok" </dev/null >"$work/vok.log" 2>&1) &
game_pid=$!

mkdir -p "$(dirname "$output")"
if ! "$work/capture" "$output" "$settle"; then
    echo "vok wrote:" >&2
    cat "$work/vok.log" >&2
    exit 1
fi
echo "saved $output"
