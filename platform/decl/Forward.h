/*
 * Lets headers name these types in pointers, references and signatures without including their
 * definitions.
 */
#pragma once
// Declarations of the declarative layer's types.

namespace decl {

class AnyView;
class Context;
class Element;
class EnvironmentValues;
class HostingController;
class HostingView;
class ImageRenderer;
class ObservableObject;
class Subscription;
class ViewNode;
struct Animation;
struct ButtonStyleConfiguration;
struct DragGesture;
struct GridItem;
struct Transition;
struct EdgeInsets;
struct GeometryProxy;
struct ProposedSize;
struct ViewId;

template <class T> class Binding;
// Its underlying type is int, so it is complete enough here to type Published's parameter; the
// definition must keep int.
enum class Announce;
template <class T, Announce policy> class Published;
template <class T> class State;

}
