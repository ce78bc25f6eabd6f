#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a user would, and checks what
# is found there: vok and vok-dev side by side in bin/, every relative link of
# the installed documents leading to a file, and the installed vok-dev new
# making a game from the installed files, not from the build's.
#
#   tests/install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null
# A second install over the first, as an upgrade does, must work as well.
cmake --install "$build" --prefix "$prefix" > /dev/null
for program in vok vok-dev; do
    [ -x "$prefix/bin/$program" ] || fail "no bin/$program"
done

docs="$prefix/share/doc/vok"
checked=0
for document in "$docs/README.md" "$docs"/docs/*.md; do
    folder=$(dirname "$document")
    # Markdown links and images: ](target), without a web address or an anchor alone.
    while IFS= read -r target; do
        path=${target%%#*}
        case "$target" in http:* | https:* | mailto:* | "#"*) continue ;; esac
        [ -e "$folder/$path" ] || fail "${document#$prefix/}: the link to $target leads nowhere"
        checked=$((checked + 1))
    done < <(grep -oE '\]\([^) ]+\)' "$document" | sed -E 's/^\]\((.*)\)$/\1/')
done
[ "$checked" -gt 0 ] || fail "no link found in the installed documents"

# The installed program finds its files beside itself; a copy of the build is
# not in reach from there.
(cd "$prefix" && "$prefix/bin/vok-dev" new "$prefix/mygame" > "$prefix/new.log") || fail "vok-dev new failed"
for file in levels/level1/script.txt levels/level1/img/peon.bmp SysPics/select.bmp arial.ttf; do
    cmp -s "$prefix/mygame/$file" "$prefix/share/vok/demo/$file" || [ "$file" = levels/level1/script.txt ] ||
        fail "the new game's $file is not the installed one"
    [ -s "$prefix/mygame/$file" ] || fail "the new game has no $file"
done
grep -q "vok-dev run $prefix/mygame" "$prefix/new.log" || fail "vok-dev new did not tell how to play"
echo "install test: bin/vok and bin/vok-dev, $checked links of the installed documents, vok-dev new from the install"
