// A sharing viewfinder and a watching device over the loopback network: the picture and readouts reach the
// receiver, its lens step and shutter reach the sender, the shot comes back into the gallery, and stopping closes
// the receiver.

#include "tests/app/remote/RemoteFixture.h"

#include "app/alerts/AlertView.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/galleryviews/CameraButton.h"
#include "app/remote/DevicePick.h"
#include "app/remote/LittleAlert.h"
#include "app/remote/PairingPrompt.h"
#include "app/remote/RemoteDevices.h"
#include "app/remote/RemotePeer.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewfinder/BackArrows.h"
#include "app/viewfinder/FlippingLensButton.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/FileSystem.h"
#include "platform/net/PeerCredential.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "streaming/P2PStreamView.h"

using namespace orv;

namespace {

struct RemoteViewingTest : test::RemoteFixture { };

TEST_F(RemoteViewingTest, TwoDevicesPairThroughTheirScreensThenTheWatcherSeesAndShoots)
{
    senderSessions = sessions("Camera A", "aaaa", false);
    watcherSessions = sessions("Video Village", "bbbb", false);
    ASSERT_TRUE(
        pumpUntil([&] { return senderSessions->devices().size() == 1 && watcherSessions->devices().size() == 1; }));
    EXPECT_TRUE(senderSessions->connectedDevices().empty()) << "devices not paired do not connect";
    viewfinder->overlay = test::StandInViewfinder::frameLines();
    openReceiver();
    auto senderScreen = DefaultViewController::create();
    (void)senderScreen->view();
    viewfinder->host = senderScreen;
    sender->startSearchingForDevices();
    advance(0.5);
    auto list = sender->listOfRemoteDevices();
    ASSERT_TRUE(list);

    // Switching the watcher on starts pairing; both screens ask, with one code.
    auto row = std::static_pointer_cast<DevicePick>(list->cellForItem(*list->table(), { 0, 0 }));
    row->switched(true);
    ASSERT_TRUE(pumpUntil([&] {
        auto asking = sender->pairingPrompt()->currentAlert();
        return receiver->pairingPrompt()->currentAlert() && asking && asking->buttons().size() == 2;
    }));
    auto asked = receiver->pairingPrompt()->currentAlert();
    auto asking = sender->pairingPrompt()->currentAlert();
    EXPECT_EQ(asked->headerLabel()->text(), "PAIRING REQUEST");
    EXPECT_EQ(asking->headerLabel()->text(), "PAIR DEVICE?");
    auto code = senderSessions->pairingRequests().at(0).code;
    ASSERT_FALSE(code.empty());
    EXPECT_NE(asked->mainLabel()->text().find(code), std::string::npos) << "the watcher shows the sender's code";
    EXPECT_NE(asking->mainLabel()->text().find(code), std::string::npos);
    // Each shows both keys, so they can be compared too.
    for (const auto& key : { net::fingerprintForDisplay(senderSessions->localPeerID().uniqueID()),
             net::fingerprintForDisplay(watcherSessions->localPeerID().uniqueID()) }) {
        EXPECT_NE(asked->mainLabel()->text().find(key), std::string::npos) << key;
        EXPECT_NE(asking->mainLabel()->text().find(key), std::string::npos) << key;
    }
    advance(0.5);
    for (const auto& alert : { asked, asking }) {
        EXPECT_GE(alert->alertView()->frame().minY(), 0) << "the whole question is on the screen";
        EXPECT_LE(alert->alertView()->frame().maxY(), alert->bounds().height());
    }
    saveScreenshot("remote-pairing-request");
    asked->buttons().at(0)->didTouchUpInside()();
    asking->buttons().at(0)->didTouchUpInside()();
    ASSERT_TRUE(pumpUntil([&] {
        return senderSessions->connectedDevices().size() == 1 && watcherSessions->connectedDevices().size() == 1;
    }));
    // Paired, the watcher waits for the camera's user to choose it, and says so.
    ASSERT_TRUE(pumpUntil([&] { return !receiver->pairedHint()->isHidden(); }));
    EXPECT_EQ(receiver->pairedHint()->text(),
        "Paired with \u201cCamera A\u201d.\nIts picture shows here once its user chooses this device there and taps "
        "\u201cThese Devices\u201d.");
    advance(0.5);
    saveScreenshot("remote-receiver-paired");

    sender->startStreaming();
    ASSERT_TRUE(pumpUntil([&] { return receiver->streamView()->framesShown() >= 2; }));
    EXPECT_EQ(receiver->transmittingDevice()->name(), "Camera A");
    EXPECT_TRUE(receiver->pairedHint()->isHidden()) << "the picture has come";
    advance(0.6);
    tapView(*receiver->videoCameraButton());
    ASSERT_TRUE(pumpUntil([&] { return viewfinder->shutters == 1; }));
}

TEST_F(RemoteViewingTest, APairingRequestWhoseDeviceHangsUpClosesSaysSoAndPinsNothing)
{
    senderSessions = sessions("Camera A", "aaaa", false);
    watcherSessions = sessions("Video Village", "bbbb", false);
    ASSERT_TRUE(pumpUntil([&] { return senderSessions->devices().size() == 1; }));
    openReceiver();
    senderSessions->pair(senderSessions->devices()[0]);
    ASSERT_TRUE(pumpUntil([&] {
        auto alert = receiver->pairingPrompt()->currentAlert();
        return alert && alert->headerLabel()->text() == "PAIRING REQUEST";
    }));
    auto asked = receiver->pairingPrompt()->currentAlert();

    // The asking device gives up and hangs up: the question closes and the screen says why.
    senderSessions->cancelPairing(senderSessions->pairingRequests().at(0).id);
    ASSERT_TRUE(pumpUntil([&] {
        auto alert = receiver->pairingPrompt()->currentAlert();
        return alert && alert != asked;
    }));
    auto told = receiver->pairingPrompt()->currentAlert();
    EXPECT_EQ(told->headerLabel()->text(), "DEVICE WENT AWAY");
    EXPECT_NE(told->mainLabel()->text().find("\u201cCamera A\u201d went away"), std::string::npos);
    EXPECT_FALSE(asked->superview());
    advance(0.5);
    saveScreenshot("remote-pairing-went-away");

    // A PAIR that still reaches the closed question pins nothing.
    asked->buttons().at(0)->didTouchUpInside()();
    advance(1);
    EXPECT_FALSE(watcherSessions->trust()->isPinned(senderSessions->localPeerID().uniqueID()));
    EXPECT_TRUE(watcherSessions->connectedDevices().empty());
}

TEST_F(RemoteViewingTest, TheWatcherSeesTheSenderStepsItsLensAndGetsItsShot)
{
    connect();
    viewfinder->overlay = test::StandInViewfinder::frameLines();
    openReceiver();
    EXPECT_EQ(receiver->top()->headerLabel()->text(), "WAITING FOR DEVICE TO CONNECT");

    sender->startSearchingForDevices();
    auto stream = RemoteStream::fromModel(*senderModel);
    ASSERT_TRUE(stream);
    EXPECT_FALSE(viewfinder->feedAttached()) << "nothing is sent until devices are picked";
    auto peers = stream->peersOf(senderSessions->devices());
    senderModel->setApprovedDevices({ peers.begin(), peers.end() });
    sender->startStreaming();
    EXPECT_TRUE(viewfinder->streaming);
    EXPECT_TRUE(viewfinder->feedAttached());

    // The receiver takes the first sender, asks for the readouts and shows them, then the overlay.
    ASSERT_TRUE(pumpUntil([&] { return receiver->flippingLensButton()->lensMM() == "40mm"; }));
    ASSERT_TRUE(receiver->transmittingDevice());
    EXPECT_EQ(receiver->transmittingDevice()->name(), "Camera A");
    EXPECT_EQ(receiver->top()->headerLabel()->text(), "Alexa Mini Master Prime");
    EXPECT_EQ(receiver->arrowsView()->remoteScale(), 0.8);
    EXPECT_DOUBLE_EQ(receiver->flippingLensButton()->fov(), 40);
    ASSERT_TRUE(pumpUntil([&] { return receiver->overlays()->image().pixelWidth() == 320; }));
    ASSERT_TRUE(pumpUntil([&] { return receiver->streamView()->framesShown() >= 2; }));
    // The 16:9 picture fills the band between the bars at its full height.
    auto band = receiver->frameForPreview();
    EXPECT_NEAR(receiver->streamView()->frame().height(), band.height(), 0.5);
    EXPECT_NEAR(receiver->streamView()->frame().width(), band.height() * 16 / 9, 0.5);
    advance(1);
    saveScreenshot("remote-receiver");

    // A tap on plus steps the sender's lens, and the new readouts follow.
    tapView(*receiver->plus());
    ASSERT_TRUE(pumpUntil([&] { return receiver->flippingLensButton()->lensMM() == "41mm"; }));
    EXPECT_EQ(viewfinder->focal, 41);

    // The remote shutter: one shot, zipped back to this device only, filed in the gallery's remote folder.
    advance(0.6);
    tapView(*receiver->videoCameraButton());
    ASSERT_TRUE(pumpUntil([&] { return console.contains("Hello, I managed to save an image true"); }));
    EXPECT_EQ(viewfinder->shutters, 1);
    EXPECT_FALSE(senderModel->expectingPicture()) << "the shot asked for has gone: the next is the camera's own";
    auto requester = senderModel->requestingSession().lock();
    ASSERT_TRUE(requester);
    EXPECT_EQ(requester->displayName(), "Video Village");
    // Both devices share this gallery here, so the received copy is a second row beside the shot taken.
    std::vector<std::string> titles;
    for (const auto& shot : gallery->allImages())
        titles.push_back(shot->savedImageTitle());
    EXPECT_EQ(titles, (std::vector<std::string> { "Remote 1", "Remote 1" })) << "the returned shot is filed";
    ASSERT_TRUE(pumpUntil([&] { return viewfinder->feedAttached(); })) << "the feed resumes after the transfer";

    // Set to movies, the shutter takes nothing, and the watching screen says why.
    viewfinder->outcome = RemoteViewfinder::Shutter::movieMode;
    console.clear();
    tapView(*receiver->videoCameraButton());
    // The newest banner: the one of the shot received may still be going.
    auto banner = [&]() -> std::string {
        std::string newest;
        for (const auto& view : receiver->view()->subviews())
            if (auto alert = std::dynamic_pointer_cast<LittleAlert>(view))
                newest = alert->label()->text();
        return newest;
    };
    ASSERT_TRUE(pumpUntil([&] { return banner().find("SET TO MOVIES") != std::string::npos; }));
    EXPECT_EQ(banner(), "NOTHING TAKEN: THE CAMERA IS SET TO MOVIES");
    EXPECT_EQ(viewfinder->shutters, 1);
    EXPECT_FALSE(senderModel->expectingPicture()) << "no shot is marked for the watcher";
    advance(1);
    saveScreenshot("remote-receiver-shutter-refused");
    viewfinder->outcome = RemoteViewfinder::Shutter::taken;

    // Stopping: "stop" rides on a frame, the receiver closes and says it has gone.
    sender->stopStreaming();
    EXPECT_FALSE(viewfinder->streaming);
    ASSERT_TRUE(pumpUntil([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_FALSE(watcherModel->streamManager()) << "the receiver gives its stream up";
    ASSERT_TRUE(pumpUntil([&] { return !senderModel->streamManager(); }));
    EXPECT_FALSE(viewfinder->feedAttached());
    EXPECT_TRUE(senderModel->approvedDevices().empty());
}

}
