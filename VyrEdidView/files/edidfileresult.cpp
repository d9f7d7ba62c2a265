/*
 * Shows the result's message box, if it has a title, adding the system's reason as detail, and
 * answers ok.
 */
#include "edidfileresult.h"

bool EdidFileResult::report() const
{
    if (title.isEmpty())
        return ok;
    if (reason.isEmpty())
        VyrUiService::instance()->message(icon, title, text);
    else
        VyrUiService::instance()->detailedMessage(icon, title, text, reason);
    return ok;
}
