#pragma once

#include "classroom/ClassroomService.h"
#include "classroom/Roster.h"

#include <httplib.h>

namespace Classroom {

// The pages a browser sees: the join page where a student enters the class code and a nickname,
// and the teachers' pages, where a signed-in teacher follows each student's progress, exports it
// as CSV, makes classes, and exports or deletes one student's data.
class TeacherPages {
public:
    static void Mount(httplib::Server& server, ClassroomService& service, Roster& roster);

    // "YYYY-MM-DD HH:MM" of a time stamp as the service keeps them.
    static std::string When(Seconds seconds);
};

} // namespace Classroom
