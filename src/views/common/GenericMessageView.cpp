/*
 * Shows one reusable dialog as a notice or a question by changing its texts, its visible buttons
 * and the callbacks behind them. The click handlers are attached once and read the callback fields
 * at the click, so each Show has just to store new callbacks. Every button ends in the same
 * handler, which hides the dialog before it runs the stored callback.
 */
#include "views/common/GenericMessageView.h"

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void GenericMessageView::Awake() {
    _header = Bind<Platform::Text>("Panel/Header");
    _content = Bind<Platform::Text>("Panel/Content");
    _noButton = Bind<Platform::Button>("Panel/Buttons/No");
    _yesButton = Bind<Platform::Button>("Panel/Buttons/Yes");
    _okayButton = Bind<Platform::Button>("Panel/Buttons/Okay");
    // The lambda passes the field by reference, so it finds whatever callback the latest Show
    // stored.
    _okayClick = _okayButton->onClick.Subscribe([this] { OnClick(_onOkayClick); });
    _noClick = _noButton->onClick.Subscribe([this] { OnClick(_onNoClick); });
    _yesClick = _yesButton->onClick.Subscribe([this] { OnClick(_onYesClick); });
}

void GenericMessageView::Show(const std::string& title, const std::string& message,
                              const std::string& okayString, Callback onDismiss) {
    BaseView::Show();
    node().SetActive(true);
    ShowTexts(title, message);
    _onOkayClick = std::move(onDismiss);
    SetLabel(*_okayButton, okayString);
    // A blue no from an earlier question may have left the button in the left slot.
    PlaceOkay("Center");
    _okayButton->node().SetActive(true);
    _noButton->node().SetActive(false);
    _yesButton->node().SetActive(false);
}

void GenericMessageView::Show(const std::string& title, const std::string& message,
                              const std::string& noString, const std::string& yesString, Callback onCancel,
                              Callback onAccept, bool useBlueNo) {
    BaseView::Show();
    node().SetActive(true);
    ShowTexts(title, message);
    SetLabel(*_yesButton, yesString);
    _onYesClick = std::move(onAccept);
    _yesButton->node().SetActive(true);
    // The cancel callback goes to the button that is shown for it, and the other one is hidden.
    // With the blue no, the okay button carries `onCancel`, so a click on it means refusal here.
    if (useBlueNo) {
        SetLabel(*_okayButton, noString);
        _onOkayClick = std::move(onCancel);
        PlaceOkay("Left");
        _okayButton->node().SetActive(true);
        _noButton->node().SetActive(false);
    } else {
        SetLabel(*_noButton, noString);
        _onNoClick = std::move(onCancel);
        _noButton->node().SetActive(true);
        _okayButton->node().SetActive(false);
    }
}

void GenericMessageView::ShowTexts(const std::string& title, const std::string& message) {
    _header->setText(title);
    _content->setText(message);
}

void GenericMessageView::SetLabel(Platform::Button& button, const std::string& text) {
    // A button without a Label child, or with a Label that has no Text, keeps its look and raises
    // no error.
    if (auto* label = button.node().Find("Label"); label != nullptr) {
        if (auto* labelText = label->GetComponent<Platform::Text>()) {
            labelText->setText(text);
        }
    }
}

void GenericMessageView::PlaceOkay(const char* slot) {
    if (Platform::Node* target = node().Find(std::string("Panel/Buttons/") + slot)) {
        _okayButton->node().SetParent(*target);
    }
}

void GenericMessageView::OnClick(Callback& callback) {
    Hide();
    if (callback) {
        // The callback is moved out before it runs because it may call Show on this same view and
        // store a new one in this field. Clearing the field after the run would wipe that new
        // callback; clearing it first also makes each callback run once per Show.
        auto run = std::move(callback);
        callback = nullptr;
        run();
    }
}
