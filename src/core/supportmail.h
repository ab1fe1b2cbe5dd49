#pragma once
// Mail to the support address: the Help menus' support message and the trouble report that the
// main window offers after a run that ended in a fatal error.
#include <QString>

namespace zorvaks {

// Signs on to the mail system at the first mail of the run; true when this call signed on.
bool MAPISignOn();

// 0 when the message reached the user's mail program (sent or cancelled there), -1 when there
// is no support address or the mail failed.
int SendSupportEMail(const QString &subject, const QString &body, const QString &attachmentPath);

// Offers to mail the previous run's error log; true when the report reached the mail program.
// The error log is deleted only once it has been handed over or the user declined it.
bool OfferTroubleReport();

// The subject for a given subject text ("" for the Help menus' support message).
QString SupportMailSubject(const QString &subject);
// The trouble report's form with the error lines.
QString TroubleReportBody(const QString &errorLogText);

} // namespace zorvaks
