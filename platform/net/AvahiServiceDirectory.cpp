// The machine's DNS-SD directory through the Avahi daemon: one client and its threaded poll, shared while held.

#include "platform/net/DnsServiceDirectory.h"

#include "platform/core/Console.h"
#include "platform/core/Mutex.h"
#include "platform/core/Thread.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>
#include <avahi-common/thread-watch.h>
#include <avahi-common/timeval.h>

#include <fmt/core.h>

#include <set>
#include <thread>

namespace net {

namespace {

// Avahi calls back on its poll thread with the poll's lock held; anything done there must not take it again.
thread_local int insideCallback = 0;

// A count rather than a flag, so nested scopes on one thread leave it above zero until the
// outermost one ends.
struct CallbackScope {
    CallbackScope() { ++insideCallback; }
    ~CallbackScope() { --insideCallback; }
};

// The poll's lock as the analysis sees it: held in a PollLock's scope, and in Avahi's callbacks, which run with it.
class ORV_CAPABILITY("poll lock") PollGuard {
public:
    // In one of Avahi's callbacks: the poll thread holds the lock.
    void heldInCallback() const ORV_ASSERT_CAPABILITY(this) { }
};

class ORV_SCOPED_CAPABILITY PollLock {
public:
    // Whether to lock is decided once, here, and kept as a null or set m_poll. The destructor
    // follows that pointer, so unlocking matches what was done even if insideCallback has changed
    // since.
    PollLock(AvahiThreadedPoll* poll, [[maybe_unused]] PollGuard& guard) ORV_ACQUIRE(guard)
        : m_poll(insideCallback ? nullptr : poll)
    {
        if (m_poll)
            avahi_threaded_poll_lock(m_poll);
    }
    ~PollLock() ORV_RELEASE()
    {
        if (m_poll)
            avahi_threaded_poll_unlock(m_poll);
    }
    // A copy would unlock the poll a second time.
    PollLock(const PollLock&) = delete;
    PollLock& operator=(const PollLock&) = delete;

private:
    AvahiThreadedPoll* m_poll;
};

// A browsing answers with at most this many instances being resolved at once; more wait for the next sighting.
constexpr size_t maximumResolving = 64;
// A resolved TXT record is read up to this many texts.
constexpr size_t maximumTexts = 32;

class AvahiDirectory;

// One announcement, allocated on its own because Avahi gets its address as the data of
// groupChanged. It belongs to the handle publish returns; the directory's list only points at it.
struct Publication {
    AvahiDirectory* directory { nullptr };
    std::string serviceType;
    DnsServiceRecord record;
    AvahiEntryGroup* group { nullptr };
};

// One browsing and the lookups it has started. Its address is the callback data of the browser and
// of each resolver, so it must outlive them all; release frees them first and the state last.
struct BrowseState {
    AvahiDirectory* directory { nullptr };
    DnsServiceDirectory::Browsing callbacks;
    AvahiServiceBrowser* browser { nullptr };
    // Lookups still without an answer. resolved takes each one out as it frees it, so release
    // frees just the ones left over.
    std::set<AvahiServiceResolver*> resolvers;
    bool ended { false }; // Its handle is gone; the state waits to be freed on the poll thread.
};

class AvahiDirectory final : public DnsServiceDirectory, public std::enable_shared_from_this<AvahiDirectory> {
public:
    // Builds the directory in steps, each failure returning early; the destructor then cleans up
    // what exists, which is why it checks both pointers for null.
    static pf::Result<std::shared_ptr<AvahiDirectory>> open()
    {
        auto directory = std::shared_ptr<AvahiDirectory>(new AvahiDirectory);
        directory->m_poll = avahi_threaded_poll_new();
        if (!directory->m_poll)
            return pf::Error { pf::ErrorCode::unavailable, "cannot start a DNS-SD event loop" };
        int error = 0;
        // The client is created before the poll thread starts, so no lock is needed yet. Avahi may
        // call clientChanged from inside this call, while m_client is still null, so that callback
        // uses the client it is passed. Without a no-fail flag, a daemon that isn't running makes
        // this return null.
        directory->m_client = avahi_client_new(
            avahi_threaded_poll_get(directory->m_poll), AvahiClientFlags(0), clientChanged, directory.get(), &error);
        if (!directory->m_client)
            return pf::Error { pf::ErrorCode::unavailable, avahi_strerror(error) };
        if (avahi_threaded_poll_start(directory->m_poll) < 0)
            return pf::Error { pf::ErrorCode::unavailable, "cannot start the DNS-SD event loop" };
        return directory;
    }

    ~AvahiDirectory() override
    {
        // The pointers are captured by value because the work may run on another thread after this
        // object is gone. The order matters: stopping the poll ends the callbacks, the client is
        // then freed while the poll it registered with still exists, and the poll goes last.
        auto end = [poll = m_poll, client = m_client] {
            if (poll)
                avahi_threaded_poll_stop(poll);
            if (client)
                avahi_client_free(client);
            if (poll)
                avahi_threaded_poll_free(poll);
        };
        // The poll thread cannot stop itself: let another thread wait for it once this callback returns.
        if (insideCallback)
            pf::Thread::runUnheld("orv.dnssd.end", end);
        else
            end();
    }

    // Tells machine() whether the shared client has lost its daemon. The lock is needed because
    // the poll thread updates the client's state.
    bool failed()
    {
        PollLock lock(m_poll, m_pollGuard);
        return avahi_client_get_state(m_client) == AVAHI_CLIENT_FAILURE;
    }

    pf::Result<Handle> publish(const std::string& serviceType, const DnsServiceRecord& record) override
    {
        // Created before the group, since the group's callback needs its address. Until the handle
        // below exists, each error path has to free it.
        auto* publication = new Publication { this, serviceType, record, nullptr };
        {
            PollLock lock(m_poll, m_pollGuard);
            publication->group = avahi_entry_group_new(m_client, groupChanged, publication);
            if (!publication->group) {
                std::string reason = avahi_strerror(avahi_client_errno(m_client));
                delete publication;
                return pf::Error { pf::ErrorCode::unavailable, "cannot announce by DNS-SD: " + reason };
            }
            // Listed before add is tried, so withdraw can undo a failure the same way it ends a
            // finished announcement: group, list entry and object together.
            m_publications.push_back(publication);
            if (auto added = add(*publication); added.isError()) {
                withdraw(publication);
                return added.error();
            }
        }
        // The deleter holds a reference to the directory, so the poll and client outlive the
        // announcement even if the caller keeps just the handle. The lock is released before that
        // reference is dropped, since it is a local of the deleter's body.
        return Handle(publication, [self = shared_from_this()](void* pointer) {
            PollLock lock(self->m_poll, self->m_pollGuard);
            self->withdraw(static_cast<Publication*>(pointer));
        });
    }

    pf::Result<Handle> browse(const std::string& serviceType, int interfaceIndex, Browsing callbacks) override
    {
        auto* state = new BrowseState { this, std::move(callbacks), nullptr, {}, false };
        {
            PollLock lock(m_poll, m_pollGuard);
            // A negative index, such as anyInterface (-1), browses all interfaces; 3 browses only
            // interface 3.
            state->browser = avahi_service_browser_new(m_client, interfaceIndex < 0 ? AVAHI_IF_UNSPEC : interfaceIndex,
                AVAHI_PROTO_INET, serviceType.c_str(), nullptr, AvahiLookupFlags(0), browsed, state);
            if (!state->browser) {
                std::string reason = avahi_strerror(avahi_client_errno(m_client));
                delete state;
                return pf::Error { pf::ErrorCode::unavailable, "cannot look for devices by DNS-SD: " + reason };
            }
        }
        return Handle(state, [self = shared_from_this()](void* pointer) {
            auto* state = static_cast<BrowseState*>(pointer);
            PollLock lock(self->m_poll, self->m_pollGuard);
            // Set in both cases. When freeing has to wait, it keeps browsed and resolved from
            // calling the callbacks again in the meantime.
            state->ended = true;
            if (!insideCallback)
                return release(state);
            // Dropped from inside one of its own callbacks: freed once that callback has returned.
            struct Later {
                std::shared_ptr<AvahiDirectory> directory;
                BrowseState* state;
                const AvahiPoll* api;
            };
            auto* api = avahi_threaded_poll_get(self->m_poll);
            timeval now {};
            // The current time plus zero milliseconds: the timeout is due at once, but runs from
            // the poll loop, after the present callback has returned.
            avahi_elapse_time(&now, 0, 0);
            api->timeout_new(
                api, &now,
                [](AvahiTimeout* timeout, void* data) {
                    // Must still be open when later is deleted below: if that drops the last
                    // reference to the directory, its destructor sees it is on the poll thread and
                    // hands the stopping to another one.
                    CallbackScope scope;
                    auto* later = static_cast<Later*>(data);
                    release(later->state);
                    // Freed before later is deleted, because the api pointer is read from it and
                    // its reference keeps the poll alive.
                    later->api->timeout_free(timeout);
                    delete later; // May end the directory, which then stops its poll from another thread.
                },
                new Later { self, state, api });
        });
    }

private:
    AvahiDirectory() = default;

    // Fills the publication's group and commits it. Used for the first announcement, after a name
    // collision and when the daemon runs again; the last two need a group that has been reset or
    // is empty.
    pf::Result<void> add(Publication& publication) ORV_REQUIRES(m_pollGuard)
    {
        AvahiStringList* text = nullptr;
        // Avahi's list grows at the front, so the texts are added last to first: "a=1", "b=2" goes
        // in as "b=2", then "a=1", and comes out in the record's order.
        for (auto it = publication.record.text.rbegin(); it != publication.record.text.rend(); ++it)
            text = avahi_string_list_add(text, it->c_str());
        int result = 0;
        // Each collision reported at once changes the name and tries again, at most 16 times. If
        // the last try collides too, result stays negative and is returned as the error.
        for (int attempt = 0; attempt < 16; ++attempt) {
            int interfaceIndex
                = publication.record.interfaceIndex < 0 ? AVAHI_IF_UNSPEC : publication.record.interfaceIndex;
            result = avahi_entry_group_add_service_strlst(publication.group, interfaceIndex, AVAHI_PROTO_UNSPEC,
                AvahiPublishFlags(0), publication.record.name.c_str(), publication.serviceType.c_str(), nullptr,
                nullptr, publication.record.port, text);
            if (result != AVAHI_ERR_COLLISION)
                break;
            rename(publication);
        }
        avahi_string_list_free(text);
        if (result >= 0)
            result = avahi_entry_group_commit(publication.group);
        if (result < 0)
            return pf::Error { pf::ErrorCode::unavailable,
                std::string("cannot announce by DNS-SD: ") + avahi_strerror(result) };
        return {};
    }

    // The new name replaces the one in the record, so later announcements of this publication keep
    // it. If Avahi returns none, the name stays as it was.
    static void rename(Publication& publication)
    {
        char* alternative = avahi_alternative_service_name(publication.record.name.c_str());
        if (alternative) {
            publication.record.name = alternative;
            avahi_free(alternative);
        }
    }

    void withdraw(Publication* publication) ORV_REQUIRES(m_pollGuard)
    {
        if (publication->group)
            avahi_entry_group_free(publication->group);
        // The list entry must go along with the object, since clientChanged walks the list and
        // follows each pointer.
        std::erase(m_publications, publication);
        delete publication;
    }

    // Called with the poll's lock held.
    static void release(BrowseState* state)
    {
        for (auto* resolver : state->resolvers)
            avahi_service_resolver_free(resolver);
        if (state->browser)
            avahi_service_browser_free(state->browser);
        delete state;
    }

    static void clientChanged(AvahiClient* client, AvahiClientState state, void* data)
    {
        CallbackScope scope;
        auto* directory = static_cast<AvahiDirectory*>(data);
        directory->m_pollGuard.heldInCallback();
        switch (state) {
        case AVAHI_CLIENT_S_COLLISION:
        case AVAHI_CLIENT_S_REGISTERING:
            // The host is being renamed: the announcements are made again once it runs.
            for (auto* publication : directory->m_publications)
                if (publication->group)
                    avahi_entry_group_reset(publication->group);
            break;
        case AVAHI_CLIENT_S_RUNNING:
            // Just empty groups are filled again: those reset above while the host name was being
            // settled. A group that still has its entries is left alone.
            for (auto* publication : directory->m_publications)
                if (publication->group && avahi_entry_group_is_empty(publication->group))
                    if (auto added = directory->add(*publication); added.isError())
                        pf::console("Nearby devices: " + added.error().message);
            break;
        case AVAHI_CLIENT_FAILURE:
            pf::console(fmt::format(
                "Nearby devices: the DNS-SD daemon stopped answering: {}", avahi_strerror(avahi_client_errno(client))));
            break;
        case AVAHI_CLIENT_CONNECTING:
            break;
        }
    }

    static void groupChanged(AvahiEntryGroup* group, AvahiEntryGroupState state, void* data)
    {
        CallbackScope scope;
        auto* publication = static_cast<Publication*>(data);
        publication->directory->m_pollGuard.heldInCallback();
        if (state == AVAHI_ENTRY_GROUP_COLLISION) {
            // Another instance took the name after all: announce under the alternative.
            rename(*publication);
            // The group still holds the entries under the old name; they are cleared before add
            // fills it with the new one.
            avahi_entry_group_reset(group);
            if (auto added = publication->directory->add(*publication); added.isError())
                pf::console("Nearby devices: " + added.error().message);
        } else if (state == AVAHI_ENTRY_GROUP_FAILURE) {
            pf::console(fmt::format("Nearby devices: the DNS-SD announcement failed: {}",
                avahi_strerror(avahi_client_errno(avahi_entry_group_get_client(group)))));
        }
    }

    static void browsed(AvahiServiceBrowser* browser, AvahiIfIndex interfaceIndex, AvahiProtocol protocol,
        AvahiBrowserEvent event, const char* name, const char* type, const char* domain, AvahiLookupResultFlags,
        void* data)
    {
        CallbackScope scope;
        auto* state = static_cast<BrowseState*>(data);
        if (state->ended)
            return;
        switch (event) {
        case AVAHI_BROWSER_NEW:
            // With 64 lookups pending, a further instance gets none. A place frees up whenever
            // resolved runs, whether the lookup succeeded or not.
            if (state->resolvers.size() < maximumResolving) {
                if (auto* resolver
                    = avahi_service_resolver_new(avahi_service_browser_get_client(browser), interfaceIndex, protocol,
                        name, type, domain, AVAHI_PROTO_INET, AvahiLookupFlags(0), resolved, state))
                    state->resolvers.insert(resolver);
            }
            break;
        case AVAHI_BROWSER_REMOVE:
            // No record is kept of what was resolved, so an instance can be reported gone that was
            // never reported as seen, for example when its lookup failed.
            if (state->callbacks.removed)
                state->callbacks.removed(name ? name : "", int(interfaceIndex));
            break;
        case AVAHI_BROWSER_FAILURE:
            pf::console(fmt::format("Nearby devices: looking for devices by DNS-SD failed: {}",
                avahi_strerror(avahi_client_errno(avahi_service_browser_get_client(browser)))));
            break;
        case AVAHI_BROWSER_ALL_FOR_NOW:
        case AVAHI_BROWSER_CACHE_EXHAUSTED:
            break;
        }
    }

    static void resolved(AvahiServiceResolver* resolver, AvahiIfIndex interfaceIndex, AvahiProtocol,
        AvahiResolverEvent event, const char* name, const char*, const char*, const char*, const AvahiAddress* address,
        uint16_t port, AvahiStringList* text, AvahiLookupResultFlags, void* data)
    {
        CallbackScope scope;
        auto* state = static_cast<BrowseState*>(data);
        // One answer is enough, so the resolver is removed and freed before anything else, on
        // failure as well. It is then out of the set before the caller's callback runs, which may
        // drop the handle and have release free the rest.
        state->resolvers.erase(resolver);
        avahi_service_resolver_free(resolver);
        if (state->ended || event != AVAHI_RESOLVER_FOUND || !address || address->proto != AVAHI_PROTO_INET)
            return;
        DnsServiceRecord record;
        record.name = name ? name : "";
        char printed[AVAHI_ADDRESS_STR_MAX] {};
        avahi_address_snprint(printed, sizeof printed, address);
        record.address = printed;
        record.port = port;
        record.interfaceIndex = int(interfaceIndex);
        // Texts are copied by their size, so zero bytes inside one are kept. Of 40 texts the first
        // 32 are taken and the others dropped.
        for (auto* entry = text; entry && record.text.size() < maximumTexts; entry = avahi_string_list_get_next(entry))
            record.text.emplace_back(
                reinterpret_cast<const char*>(avahi_string_list_get_text(entry)), avahi_string_list_get_size(entry));
        if (state->callbacks.resolved)
            state->callbacks.resolved(record);
    }

    // Both pointers are set in open, before the poll thread starts, and not changed afterwards, so
    // they are read without the lock; using the client still requires it.
    AvahiThreadedPoll* m_poll { nullptr };
    AvahiClient* m_client { nullptr };
    PollGuard m_pollGuard;
    std::vector<Publication*> m_publications ORV_GUARDED_BY(m_pollGuard);
};

}

pf::Result<std::shared_ptr<DnsServiceDirectory>> DnsServiceDirectory::machine()
{
    // Held while opening too, so callers arriving together share one directory instead of each
    // opening their own.
    static pf::Mutex mutex;
    static std::weak_ptr<AvahiDirectory> shared;
    pf::MutexLocker lock(mutex);
    // A directory whose client has failed is passed over and a new one opened. Those who still
    // hold the old one keep it, with their handles, until they let go.
    if (auto directory = shared.lock(); directory && !directory->failed())
        return std::shared_ptr<DnsServiceDirectory>(directory);
    auto opened = AvahiDirectory::open();
    if (opened.isError())
        return opened.error();
    // Kept as a weak reference, so the client and its thread end with the last holder, be it a
    // caller or a publish or browse handle.
    shared = opened.value();
    return std::shared_ptr<DnsServiceDirectory>(opened.value());
}

}
