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
    if (_okayButton != nullptr) {
        _okayClick = _okayButton->onClick.Subscribe([this] { OnClick(_onOkayClick); });
    }
    if (_noButton != nullptr) {
        _noClick = _noButton->onClick.Subscribe([this] { OnClick(_onNoClick); });
    }
    if (_yesButton != nullptr) {
        _yesClick = _yesButton->onClick.Subscribe([this] { OnClick(_onYesClick); });
    }
}

void GenericMessageView::Show(const std::string& title, const std::string& message,
                              const std::string& okayString, Callback onDismiss) {
    BaseView::Show();
    node().SetActive(true);
    ShowTexts(title, message);
    _onOkayClick = std::move(onDismiss);
    SetLabel(_okayButton, okayString);
    PlaceOkay("Center");
    SetShown(_okayButton, true);
    SetShown(_noButton, false);
    SetShown(_yesButton, false);
}

void GenericMessageView::Show(const std::string& title, const std::string& message,
                              const std::string& noString, const std::string& yesString, Callback onCancel,
                              Callback onAccept, bool useBlueNo) {
    BaseView::Show();
    node().SetActive(true);
    ShowTexts(title, message);
    SetLabel(_yesButton, yesString);
    _onYesClick = std::move(onAccept);
    SetShown(_yesButton, true);
    if (useBlueNo) {
        SetLabel(_okayButton, noString);
        _onOkayClick = std::move(onCancel);
        PlaceOkay("Left");
        SetShown(_okayButton, true);
        SetShown(_noButton, false);
    } else {
        SetLabel(_noButton, noString);
        _onNoClick = std::move(onCancel);
        SetShown(_noButton, true);
        SetShown(_okayButton, false);
    }
}

void GenericMessageView::ShowTexts(const std::string& title, const std::string& message) {
    if (_header != nullptr) {
        _header->setText(title);
    }
    if (_content != nullptr) {
        _content->setText(message);
    }
}

void GenericMessageView::SetLabel(Platform::Button* button, const std::string& text) {
    if (button == nullptr) {
        return;
    }
    if (auto* label = button->node().Find("Label"); label != nullptr) {
        if (auto* labelText = label->GetComponent<Platform::Text>()) {
            labelText->setText(text);
        }
    }
}

void GenericMessageView::SetShown(Platform::Button* button, bool shown) {
    if (button != nullptr) {
        button->node().SetActive(shown);
    }
}

void GenericMessageView::PlaceOkay(const char* slot) {
    if (_okayButton == nullptr) {
        return;
    }
    if (Platform::Node* target = node().Find(std::string("Panel/Buttons/") + slot)) {
        _okayButton->node().SetParent(*target);
    }
}

void GenericMessageView::OnClick(Callback& callback) {
    Hide();
    if (callback) {
        auto run = std::move(callback);
        callback = nullptr;
        run();
    }
}
