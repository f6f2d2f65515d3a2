// The receiver screen, the sender's handling of watchers' messages and the device list, each on one device with
// devices made by hand (no network), and the streaming menu.

#include "tests/app/remote/RemoteFixture.h"

#include "app/alerts/AlertView.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/galleryviews/CameraButton.h"
#include "app/remote/DevicePick.h"
#include "app/remote/LittleAlert.h"
#include "app/remote/OrvaneRemoteMenu.h"
#include "app/remote/PairingPrompt.h"
#include "app/remote/RemoteDevices.h"
#include "app/remote/RemotePeer.h"
#include "app/remote/ViewfinderStreamSender.h"
#include "app/ui/OrvaneStreamHelp.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewfinder/FlippingLensButton.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NotificationCenter.h"
#include "platform/decl/Context.h"
#include "platform/decl/HostingView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"
#include "platform/ui/Switch.h"
#include "tests/app/ui/ShownTexts.h"

using namespace orv;

namespace {

struct RemoteScreensTest : test::RemoteFixture {
    // The two managers stand for the two ends and have fixed peer IDs, so no device a test makes
    // may reuse its own end's ID. Tests that need other discovery settings replace a manager
    // before they open a list or a receiver.
    RemoteScreensTest()
    {
        senderSessions = nearcast::P2PSessionManager::create({ "Test-Idle", {}, net::PeerID("Camera A", "aaaa") });
        watcherSessions = nearcast::P2PSessionManager::create({ "Test-Idle", {}, net::PeerID("Village", "bbbb") });
    }
    // Asking for the device also makes it known to the manager. That is why some callers drop the
    // result and still expect a row for it in the device list.
    std::shared_ptr<nearcast::P2PDeviceSession> device(
        std::shared_ptr<nearcast::P2PSessionManager>& on, const std::string& name, const std::string& id)
    {
        return on->deviceFor(net::PeerID(name, id));
    }
    // Nothing is checked on the way, so this may be called only while `watcherModel` holds a
    // stream: after `openReceiver` and before a stop or a touch on back gives the stream up.
    nearcast::P2PStreamManager& watcherStream() { return *RemoteStream::fromModel(*watcherModel)->manager(); }
    /// "SHARE STREAM" over a plain host screen: the device list, sprung up.
    std::shared_ptr<RemoteDevices> openDeviceList()
    {
        viewfinder->host = DefaultViewController::create();
        window->setRootViewController(viewfinder->host);
        sender->startSearchingForDevices();
        // Lets the spring finish, so that callers measure the panel and its labels where they come
        // to rest.
        advance(1);
        return sender->listOfRemoteDevices();
    }
};

TEST_F(RemoteScreensTest, TheReceiverAppliesOnlyTheShownSendersMessagesAndClosesOnStop)
{
    openReceiver();
    auto shown = device(watcherSessions, "Camera A", "aaaa");
    auto other = device(watcherSessions, "Camera B", "cccc");
    // Called by hand in place of the network. It makes Camera A the shown device, the one whose
    // messages count from here on.
    receiver->streamManagerDidBeginReceivingVideoStreamFromDevice(watcherStream(), shown);
    EXPECT_EQ(receiver->transmittingDevice(), shown);
    EXPECT_EQ(receiver->top()->headerLabel()->text(), "") << "the waiting text goes";

    // Each key would leave its own trace if it got through: a new header text, hidden lens steps
    // and a closed screen. One message therefore proves that the sender is checked for all three.
    receiver->apply({ { "camera", "Other camera" }, { "tessel", true }, { "stop", true } }, other);
    EXPECT_EQ(receiver->top()->headerLabel()->text(), "") << "another sender changes nothing";
    EXPECT_FALSE(receiver->minus()->isHidden());
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "not even a stop";

    // The values are camera, lens, scale, extender and angle of view, in that order. The second
    // message differs only in its extender, so the label's change can have no other cause.
    receiver->apply(RemoteMessages::readouts({ "Venice 2", "85mm", 1, "2x", 17.2 }), shown);
    EXPECT_EQ(receiver->flippingLensButton()->lensMM(), "85mm");
    EXPECT_FALSE(receiver->flippingLensButton()->extenderLabel()->isHidden());
    EXPECT_EQ(receiver->flippingLensButton()->extenderLabel()->text(), "2x");
    receiver->apply(RemoteMessages::readouts({ "Venice 2", "85mm", 1, "", 17.2 }), shown);
    EXPECT_TRUE(receiver->flippingLensButton()->extenderLabel()->isHidden()) << "an empty extender hides it again";

    // Either Bool hides the lens steps; the gallery button takes the plus button's place.
    const double plusX = receiver->plus()->frame().minX();
    receiver->apply({ { "tessel", false } }, shown);
    EXPECT_TRUE(receiver->minus()->isHidden());
    EXPECT_TRUE(receiver->plus()->isHidden());
    EXPECT_DOUBLE_EQ(receiver->galleryButton()->frame().minX(), plusX);
    EXPECT_DOUBLE_EQ(receiver->videoCameraButton()->frame().maxX(), plusX - 20);

    // A stop with any value closes the screen; keys before it in the order still apply.
    receiver->apply({ { "lensMM", "100mm" }, { "stop", false } }, shown);
    EXPECT_EQ(receiver->flippingLensButton()->lensMM(), "100mm");
    // The stream is given up within the call itself, while the screen is only expected to be gone
    // after the following second.
    EXPECT_FALSE(watcherModel->streamManager());
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // A stop queued before the screen left finds nothing more to do.
    receiver->apply(RemoteMessages::stop(), shown);
    // Only the root controller is left, so acting on a second stop must not pop anything more. The
    // receiver still exists here because the test holds it.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(RemoteScreensTest, BackBeforeAnySenderDropsTheStreamAndClosesAndShotsOfOthersAreIgnored)
{
    openReceiver();
    auto other = device(watcherSessions, "Camera B", "cccc");
    // The path is the notification's object and the sending device goes in its user info. No
    // sender has begun yet, so Camera B cannot be the shown device, and the receiver has to delete
    // the file as well as skip the import.
    auto file = std::make_shared<std::filesystem::path>(home.path() / "1700000000.zip");
    ASSERT_FALSE(pf::writeFileAtomically(*file, std::string_view("shot")).isError());
    pf::NotificationCenter::defaultCenter().post(
        nearcast::P2PDeviceSession::mediaReceivedNotification, file, { { "senderDevice", other } });
    advance(1);
    EXPECT_FALSE(console.contains("try unzipping this")) << "a shot of a device not shown is not imported";
    EXPECT_FALSE(pf::fileExists(*file)) << "nor is it kept";

    receiver->backWasTouched();
    EXPECT_FALSE(watcherModel->streamManager());
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // Opened again without a stream, the screen waits and its buttons send nothing.
    receiver = OrvaneRemoteViewController::create(watcherModel);
    // Going back emptied the model of its stream, so this second screen starts with none. It must
    // log that, take a touch on plus without a stream to send through, and still close on back.
    navigation->pushViewController(receiver, false);
    advance(0.5);
    EXPECT_TRUE(console.contains("The remote screen opened without a stream."));
    receiver->plus()->didTouchUpInside()();
    receiver->backWasTouched();
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(RemoteScreensTest, TheSenderAnswersItsWatchers)
{
    sender->startSearchingForDevices();
    auto stream = RemoteStream::fromModel(*senderModel);
    ASSERT_TRUE(stream);
    auto first = device(senderSessions, "Village", "bbbb");
    auto second = device(senderSessions, "Focus puller", "dddd");
    // Approval is kept as the stream's peers, not as session devices, so both devices are turned
    // into peers first. Later checks compare with `peerFor`, which has to give the same peer for
    // the same device.
    auto peers = stream->peersOf({ first, second });
    senderModel->setApprovedDevices({ peers.begin(), peers.end() });
    sender->startStreaming();
    advance(0.2);
    // Starting to stream restarts the capture once. This is the base for the count of 2 expected
    // after a watcher leaves.
    EXPECT_EQ(viewfinder->captureRestarts, 1);

    // A nearby device nobody picked can neither step the lens nor fire the shutter to be sent the shot.
    auto stranger = device(senderSessions, "Stranger", "eeee");
    // Three requests in one message, each with its own trace: a step would make the focal length
    // 41, the shutter would count 1, and the list of two approved devices must stay as it is.
    sender->handle({ { "lens", 1 }, { "takePicture", true }, { "remove", "now" } }, stranger);
    EXPECT_EQ(viewfinder->focal, 40);
    EXPECT_EQ(viewfinder->shutters, 0);
    EXPECT_FALSE(senderModel->expectingPicture());
    EXPECT_EQ(senderModel->approvedDevices().size(), 2u);
    EXPECT_TRUE(console.contains("Ignored a message from"));

    // The lens step and the shutter (a false Bool fires it too).
    sender->handle({ { "lens", -1 }, { "takePicture", false } }, second);
    EXPECT_EQ(viewfinder->focal, 39);
    EXPECT_EQ(viewfinder->shutters, 1);
    EXPECT_TRUE(senderModel->expectingPicture()) << "the mark goes up after the shutter cleared it";
    // The requester is held weakly, so it is locked before comparing. It has to be the device that
    // sent the message, not simply the first one approved.
    EXPECT_EQ(senderModel->requestingSession().lock(), stream->peerFor(second));
    // The device has no session here: nothing travels and the feed comes back.
    advance(1);
    EXPECT_TRUE(console.contains("Trying to send picture"));
    // The feed is off while a shot is being sent, so a transfer that gets nowhere must put it
    // back, or the watchers would get no more picture.
    EXPECT_TRUE(viewfinder->feedAttached());

    // One watcher leaves: the other keeps the stream after a capture restart; the last one ends it.
    sender->handle(RemoteMessages::remove(), first);
    advance(0.2);
    ASSERT_EQ(senderModel->approvedDevices().size(), 1u);
    EXPECT_EQ(senderModel->approvedDevices()[0], stream->peerFor(second));
    EXPECT_TRUE(viewfinder->streaming);
    EXPECT_EQ(viewfinder->captureRestarts, 2);
    sender->handle(RemoteMessages::remove(), second);
    EXPECT_FALSE(viewfinder->streaming);
    // Streaming ends within the call, but the stream and its feed are wound down over time, so
    // they are checked a little later.
    advance(0.6);
    EXPECT_FALSE(senderModel->streamManager());
    EXPECT_FALSE(viewfinder->feedAttached());

    // Without a stream, messages change nothing and nothing breaks.
    sender->handle({ { "request", "Data" }, { "remove", "now" } }, first);
    advance(1);
}

TEST_F(RemoteScreensTest, TheDeviceListShowsFoundDevicesWithTheirSwitches)
{
    auto host = DefaultViewController::create();
    window->setRootViewController(host);
    viewfinder->host = host;
    advance(0.2);
    sender->startSearchingForDevices();
    advance(1);
    auto list = sender->listOfRemoteDevices();
    ASSERT_TRUE(list);
    EXPECT_DOUBLE_EQ(list->frame().minY(), 0) << "the panel has sprung up";
    EXPECT_EQ(list->table()->numberOfItems(0), 0);
    EXPECT_DOUBLE_EQ(list->descriptionLabel()->alpha(), 1) << "the hint shows while no device is known";

    auto stream = RemoteStream::fromModel(*senderModel);
    auto found = device(senderSessions, "Video Village", "bbbb");
    device(senderSessions, "Director's iPad", "cccc");
    // Nothing announces devices made by hand, so the manager's callback is called directly. This
    // is what brings the two devices into the list.
    stream->manager()->sessionManagerDevicesDidUpdate(*senderSessions);
    advance(0.5);
    EXPECT_EQ(list->table()->numberOfItems(0), 2);
    EXPECT_DOUBLE_EQ(list->descriptionLabel()->alpha(), 0);

    auto row = std::static_pointer_cast<DevicePick>(list->cellForItem(*list->table(), { 0, 0 }));
    EXPECT_EQ(row->headerLabel()->text(), "Video Village  \u00b7  not paired: switch on to pair");
    EXPECT_FALSE(row->authorised()->isOn());
    // On, off and on again must end as a single "on": one approved peer and one pairing request,
    // with no duplicates from the repeated switching.
    row->switched(true);
    row->switched(false);
    row->switched(true);
    ASSERT_EQ(senderModel->approvedDevices().size(), 1u) << "switched off and on again, the device is there once";
    // Switching on a device not paired yet starts pairing: the code to compare is asked about over the screen.
    ASSERT_EQ(senderSessions->pairingRequests().size(), 1u) << "one pairing however often it is switched";
    advance(0.5);
    // The row is asked for again after each change, so the check holds whether the list updated
    // the old cell or made a new one.
    row = std::static_pointer_cast<DevicePick>(list->cellForItem(*list->table(), { 0, 0 }));
    EXPECT_EQ(row->headerLabel()->text(), "Video Village  \u00b7  pairing: compare the code on both devices");
    EXPECT_TRUE(row->authorised()->isOn());
    ASSERT_TRUE(sender->pairingPrompt() && sender->pairingPrompt()->currentAlert());
    EXPECT_EQ(sender->pairingPrompt()->currentAlert()->headerLabel()->text(), "PAIR DEVICE?");
    // A device that never answers gives no code to compare: the question waits, and can only be given up.
    EXPECT_NE(sender->pairingPrompt()->currentAlert()->mainLabel()->text().find("Waiting for it to answer"),
        std::string::npos);
    // With no code to compare there is nothing to confirm, so only the button that gives up is
    // there. Once both devices have the code, the question has two buttons.
    EXPECT_EQ(sender->pairingPrompt()->currentAlert()->buttons().size(), 1u);
    saveScreenshot("remote-pairing");
    // Approval was recorded when the switch went on, before the pairing was settled. Giving up
    // therefore has to undo two things: the request in the sessions and the peer in the approved
    // list.
    sender->pairingPrompt()->currentAlert()->cancelButton()->didTouchUpInside()();
    advance(1);
    EXPECT_TRUE(senderSessions->pairingRequests().empty()) << "DON'T PAIR gives the pairing up";
    EXPECT_TRUE(senderModel->approvedDevices().empty()) << "a device not paired cannot watch: its switch goes off";
    row = std::static_pointer_cast<DevicePick>(list->cellForItem(*list->table(), { 0, 0 }));
    EXPECT_FALSE(row->authorised()->isOn());
    EXPECT_EQ(
        row->headerLabel()->text(), "Video Village  \u00b7  not paired: refused or timed out; switch on to try again");
    advance(0.5);
    saveScreenshot("remote-devices");

    // Switched on again, it pairs again.
    row->switched(true);
    advance(0.5);
    ASSERT_EQ(senderSessions->pairingRequests().size(), 1u);
    ASSERT_EQ(senderModel->approvedDevices().size(), 1u);
    EXPECT_EQ(senderModel->approvedDevices()[0], stream->peerFor(found));
    row = std::static_pointer_cast<DevicePick>(list->cellForItem(*list->table(), { 0, 0 }));
    EXPECT_EQ(row->headerLabel()->text(), "Video Village  \u00b7  pairing: compare the code on both devices");
    ASSERT_TRUE(sender->pairingPrompt()->currentAlert());
    sender->pairingPrompt()->currentAlert()->cancelButton()->didTouchUpInside()();
    advance(1);

    // Cancel: the panel fades away and nothing is streamed.
    list->cancelButton()->didTouchUpInside()();
    // The sender lets go of the list at once, while the panel still has to fade. The local `list`
    // keeps the view alive, so its removal from the superview can be checked afterwards.
    EXPECT_FALSE(sender->listOfRemoteDevices());
    advance(1);
    EXPECT_FALSE(list->superview());
    EXPECT_FALSE(senderModel->streamManager());
    EXPECT_TRUE(senderModel->approvedDevices().empty());
    EXPECT_FALSE(viewfinder->feedAttached());
}

TEST_F(RemoteScreensTest, APairingNobodyAnswersEndsOnItsRow)
{
    nearcast::P2PSessionManager::Configuration quick { "Test-Idle", {}, net::PeerID("Camera A", "aaaa") };
    // The limit has to be in the configuration before the manager is created from it. One second
    // keeps the wait for an unanswered invitation short.
    quick.discovery.invitationAnswerSeconds = 1;
    senderSessions = nearcast::P2PSessionManager::create(quick);
    auto list = openDeviceList();
    ASSERT_TRUE(list);
    device(senderSessions, "Video Village", "bbbb");
    RemoteStream::fromModel(*senderModel)->manager()->sessionManagerDevicesDidUpdate(*senderSessions);
    advance(0.5);
    auto row = [&] { return std::static_pointer_cast<DevicePick>(list->cellForItem(*list->table(), { 0, 0 })); };
    row()->switched(true);
    // Well within the one second allowed for an answer, so the row must still say that it is
    // pairing.
    advance(0.2);
    EXPECT_EQ(row()->headerLabel()->text(), "Video Village  \u00b7  pairing: compare the code on both devices");
    // The invitation has to run out by itself here, as nobody touches the prompt. The wait is
    // therefore for the request to go, not for a fixed time.
    ASSERT_TRUE(pumpUntil([&] { return senderSessions->pairingRequests().empty(); }));
    advance(0.5);
    EXPECT_FALSE(sender->pairingPrompt()->currentAlert()) << "the question goes with its request";
    EXPECT_EQ(row()->headerLabel()->text(),
        "Video Village  \u00b7  not paired: refused or timed out; switch on to try again");
    EXPECT_FALSE(row()->authorised()->isOn());
    EXPECT_TRUE(senderModel->approvedDevices().empty());
}

TEST_F(RemoteScreensTest, WhenNearbyDevicesCannotBeReachedBothScreensSaySo)
{
    // Discovery on an interface this machine does not have cannot start.
    nearcast::P2PSessionManager::Configuration lacking { "Test-Lacking", {}, net::PeerID::create("Camera A") };
    // The address belongs to a block reserved for documentation, so no interface is expected to
    // have it and discovery fails at its start.
    lacking.discovery.interfaceAddress = "192.0.2.1";
    senderSessions = nearcast::P2PSessionManager::create(lacking);
    senderSessions->startSession();
    ASSERT_FALSE(senderSessions->discoveryProblem().empty());
    // Both ends share the failing manager, so the receiver opened at the end of the test meets the
    // same problem as the sender.
    watcherSessions = senderSessions;
    auto list = openDeviceList();
    ASSERT_TRUE(list);
    const auto& hint = list->descriptionLabel()->text();
    EXPECT_EQ(hint.find("CANNOT REACH DEVICES"), 0u) << hint;
    EXPECT_NE(hint.find("Check that 192.0.2.1 is this machine's address"), std::string::npos) << hint;
    EXPECT_DOUBLE_EQ(list->descriptionLabel()->alpha(), 1);
    // The message is longer than the usual hint, so its lower edge is checked against the top of
    // the buttons to make sure that they do not overlap.
    EXPECT_LE(list->descriptionLabel()->frame().maxY(), list->allDevices()->frame().minY()) << "above the buttons";
    auto alert = sender->pairingPrompt()->currentAlert();
    ASSERT_TRUE(alert) << "the sharing screen tells the user";
    EXPECT_EQ(alert->headerLabel()->text(), "CANNOT REACH DEVICES");
    EXPECT_EQ(alert->mainLabel()->text(), senderSessions->discoveryProblem());
    // The last subview is the topmost one, so this shows that the alert was added after the list's
    // panel and is not hidden behind it.
    EXPECT_EQ(alert->superview()->subviews().back(), alert) << "over the list";
    EXPECT_GE(alert->frame().minY(), 0) << "the whole alert is on the screen";
    EXPECT_LE(alert->frame().maxY(), viewfinder->host->view()->bounds().height());
    saveScreenshot("remote-unavailable");
    alert->buttons().at(0)->didTouchUpInside()();
    advance(1);
    EXPECT_FALSE(sender->pairingPrompt()->currentAlert());
    // An update that arrives while discovery is still failing must not raise the alert a second
    // time. Only the list goes on showing the problem.
    list->devicesDidUpdate(false);
    advance(0.5);
    EXPECT_FALSE(sender->pairingPrompt()->currentAlert()) << "told once";
    EXPECT_EQ(list->descriptionLabel()->text(), hint) << "the list keeps saying it";

    // The watching screen says it as well.
    openReceiver();
    // The prompt may be missing altogether, so it is tested before use. Either way a null ends in
    // the assertion below and not in a crash.
    auto watching = receiver->pairingPrompt() ? receiver->pairingPrompt()->currentAlert() : nullptr;
    ASSERT_TRUE(watching);
    EXPECT_EQ(watching->headerLabel()->text(), "CANNOT REACH DEVICES");
    EXPECT_EQ(watching->superview()->subviews().back(), watching) << "over the watching screen";
    saveScreenshot("remote-unavailable-watching");
}

TEST_F(RemoteScreensTest, TheStreamingPopupOpensTheReceiverToWatch)
{
    auto host = DefaultViewController::create();
    navigation = ui::NavigationController::create(host);
    window->setRootViewController(navigation);
    viewfinder->host = host;
    // The sender gets its watching screen from this maker. It is built on the sender's own model,
    // which is why that model is the one checked for a stream at the end.
    sender->setReceiverMaker([this] { return OrvaneRemoteViewController::create(senderModel); });
    advance(0.2);
    sender->streamingStart();
    advance(1);
    auto popup = std::dynamic_pointer_cast<ui::PopupDialog>(host->presentedViewController());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->titleLabel()->text(), "Orvane Stream");
    std::vector<std::string> titles;
    for (const auto& button : popup->buttons())
        titles.push_back(button->titleLabel()->text());
    // The order matters as well as the words, because the tests tap these buttons by index: 0
    // explains and 2 watches.
    EXPECT_EQ(titles, (std::vector<std::string> { "EXPLAIN ORVANE STREAM", "SHARE STREAM", "WATCH STREAM", "CANCEL" }));
    advance(0.5);
    saveScreenshot("streaming-popup");

    tapView(*popup->buttons()[2]);
    advance(1);
    EXPECT_FALSE(host->presentedViewController());
    // The root and the receiver. The popup has to be dismissed as well, since the receiver is
    // pushed on the navigation stack and not presented over the popup.
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<OrvaneRemoteViewController>(navigation->viewControllers()[1]));
    EXPECT_TRUE(senderModel->streamManager()) << "watching uses a stream of its own";
}

TEST_F(RemoteScreensTest, TheExplanationLeadsBackToThePopup)
{
    auto host = DefaultViewController::create();
    window->setRootViewController(host);
    viewfinder->host = host;
    advance(0.2);
    sender->streamingStart();
    advance(1);
    auto popup = std::dynamic_pointer_cast<ui::PopupDialog>(host->presentedViewController());
    ASSERT_TRUE(popup);
    tapView(*popup->buttons()[0]);
    advance(1);
    std::shared_ptr<OrvaneStreamHelp> help;
    // The explanation is a plain subview of the host, not a presented controller, so it has to be
    // looked for among the views. `help` stays null if there is none.
    for (const auto& view : host->view()->subviews())
        if (auto found = std::dynamic_pointer_cast<OrvaneStreamHelp>(view))
            help = found;
    ASSERT_TRUE(help);
    EXPECT_FALSE(host->presentedViewController());
    help->close()->didTouchUpInside()();
    advance(1);
    // `help` still owns the view, so a missing superview means that it was taken off the screen,
    // not that it was destroyed.
    EXPECT_FALSE(help->superview());
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::PopupDialog>(host->presentedViewController())) << "the popup again";
}

TEST_F(RemoteScreensTest, StreamingToEveryoneTakesInDevicesFoundLater)
{
    sender->startSearchingForDevices();
    auto stream = RemoteStream::fromModel(*senderModel);
    // Set before streaming starts, with no device known yet. The approved list is therefore empty
    // at first, and the later update has to fill it without anyone using a switch.
    senderModel->setStreamToEveryone(true);
    sender->startStreaming();
    advance(0.2);
    EXPECT_TRUE(senderModel->approvedDevices().empty());
    auto found = device(senderSessions, "Late iPad", "ffff");
    stream->manager()->sessionManagerDevicesDidUpdate(*senderSessions);
    advance(0.2);
    ASSERT_EQ(senderModel->approvedDevices().size(), 1u);
    EXPECT_EQ(senderModel->approvedDevices()[0], stream->peerFor(found));
    // The start counts as 1 and taking in the late device as 2.
    EXPECT_EQ(viewfinder->captureRestarts, 2) << "streaming restarts with the capture session";
}

TEST_F(RemoteScreensTest, TheShotBannerRisesStaysAndGoes)
{
    auto banner = LittleAlert::create({ 0, 0, 200, 50 });
    root->addSubview(banner);
    // Placed flush with the bottom edge: its top is 50 above the end of the root view, which is
    // exactly its own height.
    banner->setFrame({ 100, root->bounds().height() - 50, 200, 50 });
    EXPECT_EQ(banner->label()->text(), "IMAGE RECEIVED");
    const double resting = banner->frame().minY();
    banner->animateIn();
    EXPECT_DOUBLE_EQ(banner->frame().minY(), resting) << "the model value is where it comes to rest";
    // The two waits bracket the banner's life: it must still be there after 2.6 seconds and have
    // removed itself after 3.8 seconds in all.
    advance(2.6);
    EXPECT_TRUE(banner->superview()) << "still there while it holds";
    advance(1.2);
    EXPECT_FALSE(banner->superview());
}

TEST_F(RemoteScreensTest, TheStreamingMenu)
{
    // The menu is hosted alone, with no sender or model behind it, so this covers only what it
    // shows and not what its button does.
    auto hosting = decl::HostingView::create(OrvaneRemoteMenu {});
    hosting->setFrame(root->bounds());
    root->addSubview(hosting);
    advance(0.5);
    saveScreenshot("streaming-menu");
    for (const char* text : { "ORVANE STREAM", "Share your screen with nearby crew members:", "SHARE STREAM" })
        EXPECT_TRUE(test::showsText(*window, text)) << text;
}

}
