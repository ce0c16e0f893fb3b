/*
 * Turns the engine's life-cycle calls into strings, so that a test can compare the order of calls
 * across components sharing one journal. The per-frame hooks stay silent unless recordFrames is
 * set, which keeps the expected lists short.
 */
#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <vector>

// Writes every life-cycle call into a shared journal as "<label>:<hook>".
class Recorder : public Platform::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : _journal(journal), _label(std::move(label)) {}

    bool recordFrames = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordFrames) {
            Note("Update");
        }
    }
    void LateUpdate() override {
        if (recordFrames) {
            Note("LateUpdate");
        }
    }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { _journal.push_back(_label + ":" + hook); }

    // Held by reference, so the journal must outlive the component, up to and including its
    // OnDestroy call.
    std::vector<std::string>& _journal;
    std::string _label;
};
