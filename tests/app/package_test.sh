#!/usr/bin/env bash
# The Debian package as cpack makes it: its file name, the program where its section puts it,
# its documents, no test program inside, and nothing lintian objects to beyond what the
# package's own overrides explain. Skipped where lintian is not installed.
set -u
build="$1"
out="$2"
command -v lintian >/dev/null || { echo "lintian is not installed: skipped"; exit 77; }
rm -rf "$out"
mkdir -p "$out"
fail=0
(cd "$build" && cpack -B "$out") >"$out/cpack.log" 2>&1 || { echo "FAIL cpack"; tail -20 "$out/cpack.log"; exit 1; }
debs=("$out"/*.deb)
[ ${#debs[@]} = 1 ] && [[ "$(basename "${debs[0]}")" =~ ^wheelix_[0-9.]+-[0-9]+_[a-z0-9]+\.deb$ ]] ||
    { echo "FAIL not one package named wheelix_<version>_<arch>.deb:" "${debs[@]##*/}"; exit 1; }
deb="${debs[0]}"
dpkg-deb -c "$deb" | awk '{print $6}' >"$out/contents.txt"
for f in ./usr/games/wheelix ./usr/share/doc/wheelix/copyright ./usr/share/doc/wheelix/changelog.Debian.gz \
         ./usr/share/man/man6/wheelix.6.gz ./usr/share/applications/org.wheelix.wheelix.desktop \
         ./usr/share/metainfo/org.wheelix.wheelix.metainfo.xml ./usr/share/wheelix/privacy/ko.html \
         ./usr/share/wheelix/.wheelix-resources; do
    grep -qx "$f" "$out/contents.txt" || { echo "FAIL not in the package: $f"; fail=1; }
done
if grep -E '/test_|/bench_|\.md$' "$out/contents.txt" >"$out/unwanted.txt"; then
    echo "FAIL the package holds what is not the program's:"; head -5 "$out/unwanted.txt"; fail=1
fi
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = games ] || { echo "FAIL section $(field Section)"; fail=1; }
[ "$(field Recommends)" = xdg-utils ] || { echo "FAIL Recommends: $(field Recommends)"; fail=1; }
case "$(field Maintainer)" in *.invalid\>|"") echo "FAIL maintainer $(field Maintainer)"; fail=1 ;; esac
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || { echo "FAIL no long description"; fail=1; }
grep -q 'Exec=/usr/games/wheelix$' <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/org.wheelix.wheelix.desktop) ||
    { echo "FAIL the menu entry does not start /usr/games/wheelix"; fail=1; }
lintian --fail-on error,warning "$deb" >"$out/lintian.txt" 2>&1 ||
    { echo "FAIL lintian:"; grep -v 'root privileges' "$out/lintian.txt"; fail=1; }
[ $fail = 0 ] && echo "the package is whole and lintian-clean"
exit $fail
