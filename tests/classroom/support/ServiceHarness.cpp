/*
 * Builds a whole service inside the test process, from database to listening server, and takes it
 * down again. Store, roster and server share one database, and the store's time is the local clock
 * plus an offset that the test can raise.
 */
#include "support/ServiceHarness.h"

#include "classroom/ServiceLog.h"
#include "classroom/ServiceSetup.h"

#include <stdexcept>

ServiceHarness::ServiceHarness(TestDatabase::Kind kind, Classroom::ServiceConfig serviceConfig)
    : db(kind), config(std::move(serviceConfig)) {
    Classroom::ServiceLog::SetQuiet(true);
    config.dataFolder = db.folder();
    // The clock captures this harness, so the harness must stay at its address while the store is
    // in use.
    store = std::make_unique<Classroom::ClassroomStore>(db.database(), [this] { return now(); });
    roster = std::make_unique<Classroom::Roster>(*store, config.passwordCost);
    server = std::make_unique<Classroom::ClassroomServer>(config, *store);
    // Binding settles the port, since the default of 0 lets the system choose a free one. It must
    // precede Start.
    if (!server->Bind()) {
        throw std::runtime_error("the test service cannot listen");
    }
    server->Start();
}

ServiceHarness::~ServiceHarness() {
    // Stops the server while the store, the clock offset and the database it relies on still
    // exist.
    server->Stop();
}

Classroom::ServiceConfig ServiceHarness::Defaults() {
    Classroom::ServiceConfig config;
    config.port = 0;
    config.threads = 4;
    config.databaseConnections = 4;
    config.apiKey = "classroom-test-key";
    config.domain = "school.firstterm";
    config.cookie = "FTSESSION";
    config.passwordCost = Classroom::Secrets::Cost::Minimum;
    return config;
}

Classroom::Seconds ServiceHarness::now() const {
    return Classroom::ServiceSetup::LocalClock() + _offset;
}

ServiceHarness::People ServiceHarness::AddClassWithStudent(const std::string& studentName) {
    People people;
    // The student's name is part of the teacher's, so calls for "ada" and "cy" create different
    // teachers. If the roster refuses an account, std::get throws.
    const auto teacher = roster->AddTeacher("mr.teach-" + studentName, "Mr Teach", "teacher-password");
    people.teacher = std::get<Classroom::Roster::Created>(teacher).user;
    people.schoolClass = store->AddClass("Civics 7B", people.teacher.id);
    const auto student =
        roster->AddStudent(people.schoolClass.code, studentName, "Ada L.", "student-password");
    people.student = std::get<Classroom::Roster::Created>(student).user;
    return people;
}
