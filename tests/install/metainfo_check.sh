#!/usr/bin/env bash
# appstreamcli validate --pedantic --no-net over each metainfo file: an issue of any severity
# fails it, pedantic hints too. AppStream before 1.0 does not know the <developer> element
# (the developer's name with an id, as 1.0 writes it) and says "unknown-tag developer" of
# it: with such a validator that one line, and only that one, is let through.
#   metainfo_check.sh FILE...
set -u
version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
known_unknown='^$'
if [ "$(printf '%s\n' "$version" 1.0 | sort -V | head -1)" != 1.0 ]; then
    known_unknown='^[A-Z]: [^:]*:[0-9]+: unknown-tag developer$'
fi
status=0
for file in "$@"; do
    report=$(appstreamcli validate --pedantic --no-net --no-color "$file" 2>&1)
    result=$?
    issues=$(printf '%s\n' "$report" | grep -E '^[A-Z]: ' | grep -Ev "$known_unknown")
    if [ $result -ne 0 ] || [ -n "$issues" ]; then
        echo "appstreamcli validate --pedantic $file (AppStream $version):" >&2
        printf '%s\n' "$report" >&2
        status=1
    fi
done
exit $status
