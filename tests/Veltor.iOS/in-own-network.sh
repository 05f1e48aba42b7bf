#!/bin/sh
# Runs a command in a network namespace of its own: loopback up, and a
# virtual interface with the given address (CIDR) that exists only inside
# it, so that programs can meet on an address that is not loopback while
# nothing they send leaves the namespace. The command finds the address in
# VELTOR_NET_LAN_ADDRESS. Exits 77 (skipped) when the system makes no
# namespace or interface; otherwise with the command's status.
# Arguments: the address, then the command and its arguments.
cidr="$1"
shift
if [ -z "$cidr" ] || [ "$#" -eq 0 ]; then
    echo "usage: in-own-network.sh ADDRESS/BITS COMMAND [ARGUMENT...]" >&2
    exit 2
fi
if ! command -v unshare >/dev/null 2>&1 || ! command -v ip >/dev/null 2>&1; then
    echo "skipped: unshare or ip is missing"
    exit 77
fi
if ! unshare -n true 2>/dev/null; then
    echo "skipped: no network namespace can be made here (it takes root or user namespaces)"
    exit 77
fi
VELTOR_NET_LAN_ADDRESS="${cidr%/*}"
export VELTOR_NET_LAN_ADDRESS
# Inside: a dummy interface where the kernel has them, else a pair of
# virtual ethernet ends joined to each other, both in the namespace.
exec unshare -n sh -c '
    cidr="$1"
    shift
    ip link set lo up || exit 77
    if ip link add veltor0 type dummy 2>/dev/null; then
        :
    elif ip link add veltor0 type veth peer name veltor1 2>/dev/null; then
        ip link set veltor1 up || exit 77
    else
        echo "skipped: the kernel makes neither dummy nor veth interfaces"
        exit 77
    fi
    ip addr add "$cidr" dev veltor0 && ip link set veltor0 up || exit 77
    echo "in a network of its own on $cidr:"
    ip -4 -brief address
    exec "$@"
' in-own-network "$cidr" "$@"
