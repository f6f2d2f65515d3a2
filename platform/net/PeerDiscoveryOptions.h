#pragma once
// PeerDiscoveryOptions: where nearby devices announce themselves and how soon a silent one counts as gone.

#include "platform/core/Clock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace net {

class DnsServiceDirectory;

/// Devices are announced and found by DNS-SD through the machine's daemon; where none answers, or on the loopback
/// interface, by UDP datagrams of the program's own to a multicast group, for which every advertiser and browser of
/// one service type must use the same group and port. A plain value.
struct PeerDiscoveryOptions {
    /// Whether the program's own datagrams may announce and find devices on the network where no DNS-SD daemon
    /// answers. Off by default: listening for them opens a second port to everyone on the network. On the loopback
    /// interface, where they never leave this machine, they are used either way.
    bool datagrams { false };
    std::string group { "239.255.80.50" };
    uint16_t port { 50505 };
    /// The local IPv4 address to announce from, listen on and join the group on; empty for the system's choice,
    /// in which case invitations are still taken only from the subnets of this machine's interfaces.
    /// Tests use "127.0.0.1" to keep everything on the loopback interface.
    std::string interfaceAddress;
    double announceIntervalSeconds { 1 };
    /// A peer whose announcements have stopped for this long is reported lost and forgotten.
    double lostAfterSeconds { 4 };
    /// What sightings are timed on; the steady clock when none is given (tests step a manual one).
    std::shared_ptr<pf::Clock> clock;
    /// How long a connection may stay silent before its first byte; a real device's first bytes come at once.
    double firstByteSeconds { 3 };
    /// How long an invitation may take from the first byte to the dialling peer's identity.
    double invitationTimeoutSeconds { 10 };
    /// How long a connection to the advertiser may take to prove its key and name who it is, on `clock`; a real
    /// device does both at once.
    double handshakeSeconds { 5 };
    /// How long an invitation waits for its answer (a user deciding whether to pair) before it is declined.
    double invitationAnswerSeconds { 60 };
    /// Where the machine's DNS-SD daemon answers, devices are announced and found through it instead of the
    /// datagrams, except on the loopback interface. A directory given here is used instead of the daemon, on any
    /// interface (tests give a stand-in or a daemon of their own).
    std::shared_ptr<DnsServiceDirectory> serviceDirectory;
};

}
