# Sourced by a standalone test after its session: prints what the app saved ("$state", the state reader) into
# "$shots/state.txt" and gives value KEY (the saved value), expect KEY VALUE (a failure said and counted in fail when
# it differs) and fail, 0 so far.
"$state" | tee "$shots/state.txt"
value() { awk -v k="$1" '$1 == k { print $2 }' "$shots/state.txt"; }
fail=0
expect() {
    if [ "$(value "$1")" != "$2" ]; then
        echo "saved $1 is $(value "$1"), want $2"
        fail=1
    fi
}
