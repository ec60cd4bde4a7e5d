// The accessible interfaces of the control kinds that paint themselves, and of the windows.
// Buttons, check boxes, the slider, the colour pickers and the list boxes are Qt's own widgets
// and keep Qt's interfaces; the builder gives them their names.
#include <QAccessibleWidget>

#include "platform/accessibility.h"
#include "platform/controls/group_box.h"
#include "platform/controls/hyper_linker.h"
#include "platform/controls/label.h"
#include "platform/controls/pic_box.h"
#include "platform/controls/trans_label.h"
#include "platform/window.h"

namespace quorvin::platform {

namespace {

// The name a layout gives, else what the control shows, in one line.
QString NameOr(const QWidget& control, const QString& shown) {
  const QString given = control.accessibleName();
  return given.isEmpty() ? shown.simplified() : given;
}

// A widget that holds controls: the ones hidden from assistive technology are left out of its
// children.
class ContainerInterface : public QAccessibleWidget {
 public:
  ContainerInterface(QWidget* container, QAccessible::Role role)
      : QAccessibleWidget(container, role) {}

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  // Separate windows (a colour drop-down) are not children on screen.
  QList<QWidget*> Children() const {
    QList<QWidget*> children;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child != nullptr && !child->isWindow() && !HiddenFromAssistiveTechnology(*child)) {
        children.append(child);
      }
    }
    return children;
  }
};

class WindowInterface final : public ContainerInterface {
 public:
  explicit WindowInterface(Window* window) : ContainerInterface(window, QAccessible::Window) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return ContainerInterface::text(t);
    const auto& window = static_cast<const Window&>(*widget());
    const char* given = window.Layout().accessibleName;
    return given != nullptr ? QString::fromUtf8(given) : window.windowTitle().trimmed();
  }
};

class GroupBoxInterface final : public ContainerInterface {
 public:
  explicit GroupBoxInterface(GroupBox* box) : ContainerInterface(box, QAccessible::Grouping) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return ContainerInterface::text(t);
    return NameOr(*widget(), static_cast<const GroupBox&>(*widget()).Title());
  }
};

class PicBoxInterface final : public ContainerInterface {
 public:
  explicit PicBoxInterface(PicBox* box) : ContainerInterface(box, QAccessible::Graphic) {}
};

// A label with text is that text; one without is a patch of colour (a palette swatch, the brush
// marker) and its description is the colour.
class LabelInterface final : public QAccessibleWidget {
 public:
  explicit LabelInterface(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    const auto& label = static_cast<const Label&>(*widget());
    if (t == QAccessible::Name) return NameOr(label, label.Text());
    if (t == QAccessible::Description && label.Text().isEmpty()) {
      return ColourDescription(label.Background());
    }
    return QAccessibleWidget::text(t);
  }
};

class TransLabelInterface final : public QAccessibleWidget {
 public:
  explicit TransLabelInterface(TransLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    return NameOr(*widget(), static_cast<const TransLabel&>(*widget()).Text());
  }
};

// Its press action does what a left press does.
class LinkInterface final : public QAccessibleWidget {
 public:
  explicit LinkInterface(HyperLinker* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    return NameOr(*widget(), static_cast<const HyperLinker&>(*widget()).Text());
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    return state;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      static_cast<HyperLinker&>(*widget()).Activate();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }
};

QAccessibleInterface* InterfaceFor(const QString&, QObject* object) {
  // The kinds declare no meta-object of their own, so the key is a Qt class name: the object
  // itself tells which kind it is.
  if (auto* window = dynamic_cast<Window*>(object)) return new WindowInterface(window);
  if (auto* box = dynamic_cast<GroupBox*>(object)) return new GroupBoxInterface(box);
  if (auto* box = dynamic_cast<PicBox*>(object)) return new PicBoxInterface(box);
  if (auto* label = dynamic_cast<Label*>(object)) return new LabelInterface(label);
  if (auto* label = dynamic_cast<TransLabel*>(object)) return new TransLabelInterface(label);
  if (auto* link = dynamic_cast<HyperLinker*>(object)) return new LinkInterface(link);
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  // Installed after QApplication's own factory, so it is asked first.
  QAccessible::installFactory(InterfaceFor);
}

}  // namespace quorvin::platform
