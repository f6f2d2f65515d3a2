#pragma once
// FOVHelp and AddLensHelp: the paged help laid over a measurement screen before it measures.

#include "platform/scene/Node.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class ScrollView;
}

namespace orv {

class AnimatingCloseButtonFromNothing;
class PageControl;
class SceneRenderView;

/// On the left an animated 3D scene of the set-up (the device on its tripod, the framed picture on the wall), seen
/// through an overview camera or through the device's own; on the right the page texts turned one by one with a
/// swipe, page dots below them and a close button at the top right. Each page the scroll settles on plays its
/// animation. The close button runs `completionHandler` and then fades the help out and removes it. Main thread
/// only.
class FOVHelp : public ui::View {
public:
    /// The field-of-view measurement's five pages.
    static std::shared_ptr<FOVHelp> create(gfx::Rect frame);

    std::function<void()> completionHandler = [] {};

    const std::vector<std::string>& explanation() const { return m_explanation; }
    const std::shared_ptr<SceneRenderView>& sceneKitView() const { return m_sceneKitView; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<PageControl>& pageControl() const { return m_pageControl; }
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& closeButton() const { return m_closeButton; }

    // The scene's seven nodes; any may be missing from a scene, and the steps that need it are then skipped.
    const std::shared_ptr<scene::Node>& distance() const { return m_distance; }
    const std::shared_ptr<scene::Node>& objectWidth() const { return m_objectWidth; }
    const std::shared_ptr<scene::Node>& phone() const { return m_phone; }
    const std::shared_ptr<scene::Node>& camera2() const { return m_camera2; }
    const std::shared_ptr<scene::Node>& camera() const { return m_camera; }
    const std::shared_ptr<scene::Node>& lines() const { return m_lines; }
    const std::shared_ptr<scene::Node>& picture() const { return m_picture; }
    const std::optional<scene::Vector3>& initialPhonePosition() const { return m_initialPhonePosition; }
    /// The scene is seen through the overview camera, not the device's.
    bool usingCamera1() const { return m_usingCamera1; }
    bool animatePhone { false };

    /// Scrolls to the page (clamped) and settles there.
    void showPage(int page, bool animated = true);
    /// The scroll has come to rest: the dots follow the page, the markers stop and the page's animation starts.
    void scrollViewDidEndDecelerating();
    /// Starts the animation of a page.
    virtual void animateToNext(double pageNumber);

    // The animation steps; each takes effect at once and returns.
    void animateCamera();
    void animatePhoneBack();
    void animateTelephoto();
    void animateCameraStill();
    void animateCameraBack();
    /// The node's y scale grows from 0 to `amount` in a second and shrinks back in the next, for ever.
    void animateNode(const std::shared_ptr<scene::Node>&, float amount);
    void animateWidth();
    void animateDistance();

protected:
    explicit FOVHelp(gfx::Rect frame);
    template <class T> static std::shared_ptr<T> make(gfx::Rect frame)
    {
        std::shared_ptr<T> help(new T(frame));
        help->setUpScenekit();
        return help;
    }
    /// Builds the whole overlay; the texts come from `addHelpNotes()`.
    void setUpScenekit();
    virtual void addHelpNotes();
    std::vector<std::string> m_explanation;

private:
    std::shared_ptr<SceneRenderView> m_sceneKitView;
    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::shared_ptr<PageControl> m_pageControl;
    std::shared_ptr<AnimatingCloseButtonFromNothing> m_closeButton;
    std::shared_ptr<scene::Node> m_distance;
    std::shared_ptr<scene::Node> m_objectWidth;
    std::shared_ptr<scene::Node> m_phone;
    std::shared_ptr<scene::Node> m_camera2;
    std::shared_ptr<scene::Node> m_camera;
    std::shared_ptr<scene::Node> m_lines;
    std::shared_ptr<scene::Node> m_picture;
    std::optional<scene::Vector3> m_initialPhonePosition;
    bool m_usingCamera1 { true };
};

/// The supplementary-lens measurement's six pages; its picture shows a sample photograph.
class AddLensHelp final : public FOVHelp {
public:
    static std::shared_ptr<AddLensHelp> create(gfx::Rect frame);
    void animateToNext(double pageNumber) override;

protected:
    using FOVHelp::FOVHelp;
    void addHelpNotes() override;
    friend class FOVHelp;
};

}
