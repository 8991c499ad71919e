/*
 * Answers questions about one admission, mostly with a single query by admission number, and keeps
 * the transplant, dialysis and package tags last loaded in shared values. Both GetPatientTagText
 * forms, one querying and one using an admission already read, pass through ApplyTags, which
 * builds the caption and fills those values. SaveRequestOtherInfo later writes the shared codes
 * back, so a tag load has to come first. Failures take three routes: Trapped and TrappedText show
 * the message and answer empty, a few routines swallow the error silently, and the others let it
 * reach the caller.
 */
#include "core/PatientInfo.h"
#include "components/clsPatientSearch.h"
#include "core/Lookup.h"
#include "core/Rates.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

namespace modGlobals {

using lookup::FirstText;
using lookup::HasRow;
using lookup::Trapped;
using text::Trim;

// ApplyTags sets this and DialysisCode trimmed. SaveRequestOtherInfo writes both to the database
// and takes both being empty as a sign that no chart has loaded a status.
QString TransplantCode;
QString DialysisCode;
QString TransplantStatusText;
QString DialysisStatusText;
// Emptied at the start of every tag load, so an admission without particulars leaves it empty.
QString PatientPackageID;

void ResetPatientInfoState() {
    TransplantCode.clear();
    DialysisCode.clear();
    TransplantStatusText.clear();
    DialysisStatusText.clear();
    PatientPackageID.clear();
}

namespace {

// noRow is the answer when the admission has no row at all; a row whose flag is off still answers
// false.
bool FirstFlag(const QString& sql, const db::Params& params, const QString& field, bool noRow = false) {
    const db::Recordset rs = Db().Open(sql, params);
    return rs.Eof() ? noRow : rs.Fields(field).Bool();
}

// Binds the admission number alone, so the statement must hold exactly one placeholder. A caller
// cannot tell a failure from a missing row or a null column: all three come back as empty text.
QString TrappedText(const QString& sql, const QString& IdNum, const QString& field) {
    return Trapped(QString(), [&] { return FirstText(sql, {IdNum}, field); });
}

// The tags of the admission's particulars, as the caption shows them.
struct Tags {
    QString executive; // the executive package's description
    bool vip = false;
    QString transplant, dialysis, packageID;
};

// Caption is changed in place and the order of the steps shapes it: the executive text replaces
// it, the later tags are appended. The shared codes and texts are filled from the same tags, so
// caption and saved status describe one admission.
void ApplyTags(QString& Caption, const QString& IdNum, bool SkipSeniorCheck, const std::optional<QString>& packageRead,
               const Tags& tags) {
    const QString executive = Trim(tags.executive);
    // Discards whatever caption the caller passed in. With the description "Gold" and the VIP tag
    // set, the result is "Executive Package Type : Gold", ten spaces, then the VIP text.
    if (!executive.isEmpty()) Caption = QStringLiteral(" Executive Package Type : ") + executive;
    if (tags.vip) Caption = Trim(Caption) + QString(10, u' ') + QStringLiteral("( Patient is Tag As VIP PATIENT )");
    // The skip flag is tested first, so a caller that sets it also avoids the IsSeniorCitizen
    // call.
    if (!SkipSeniorCheck && IsSeniorCitizen(IdNum))
        Caption = Trim(Caption) + QStringLiteral(" ( Patient is Senior Citizen )");

    // "123B" gives "O" and "123" gives "I"; the letter decides which table GetPatientPackageName
    // reads.
    const QString type = lookup::IsOutPatientNumber(Trim(IdNum)) ? QStringLiteral("O") : QStringLiteral("I");
    // A packageRead that holds empty text still counts as read and saves the query; only an unset
    // one goes to the database.
    const QString package = packageRead ? *packageRead : GetPatientPackageName(IdNum, type);
    // Runs whichever tags apply, so the leading blank of the executive text is gone even when no
    // VIP or senior text followed it.
    Caption = Trim(Caption);
    if (!Trim(package).isEmpty()) Caption += QStringLiteral("Executive Package Type : ") + package;

    TransplantCode = Trim(tags.transplant);
    DialysisCode = Trim(tags.dialysis);
    PatientPackageID = tags.packageID;
    if (TransplantCode == u'0')
        TransplantStatusText = QStringLiteral("Non_Transplant");
    else if (TransplantCode == u'1')
        TransplantStatusText = QStringLiteral("Transplant");
    if (DialysisCode == u'0')
        DialysisStatusText = QStringLiteral("None");
    else if (DialysisCode == u'1')
        DialysisStatusText = QStringLiteral("Pre-Dialysis");
    else if (DialysisCode == u'2')
        DialysisStatusText = QStringLiteral("Post-Dialysis");
}

// The first guarantor: the patient himself or the company.
QString FirstGuarantor(const QString& hospNum, const QString& account, const QString& company) {
    // The patient pays for himself when the account number equals his hospital number. For
    // hospital number "1001", account "1001" gives "PERSONAL" and account "C20" gives the company
    // name. The comparison is exact, without trimming.
    return account == hospNum ? QStringLiteral("PERSONAL") : company;
}

// The second guarantor after a "/", when there is one.
QString SecondGuarantor(const QString& hospNum, const QString& account, const QString& company) {
    // A blank second account adds nothing, not even the slash. Hospital number "1001" with
    // accounts "1001" and "C20" reads "PERSONAL/" followed by the company of C20.
    if (account == hospNum) return QStringLiteral("/PERSONAL");
    if (Trim(account).isEmpty()) return {};
    return u'/' + company;
}

} // namespace

// Fetches all the tags in one statement; the outer join keeps the admission's row when it has no
// executive package. Database failures reach the caller.
void GetPatientTagText(QString& Caption, const QString& IdNum, bool SkipSeniorCheck,
                       const std::optional<QString>& packageRead) {
    PatientPackageID.clear();
    const db::Recordset rs = Db().Open(
        QStringLiteral(
            "SELECT isnull(A.TransplantID,'0') as TransplantID,isnull(A.DialysisID,'0') as DialysisID,  "
            "isnull(B.Description,'') As Package, A.PackageID, IsNull(A.VIP,0) As VIP   "
            "FROM PATIENT_DATA..tbPatient2 A  LEFT OUTER JOIN build_file..tbExecPackageCode B On A.PackageId = "
            "B.PackageID  WHERE A.idnum = ?"),
        {IdNum});
    // Without a row the caption stays exactly as the caller passed it, not even trimmed.
    if (rs.Eof()) return;
    // The braces fill Tags by position. Reordering its fields would swap transplant and dialysis
    // without a compile error, because both are text; the other overload depends on the same
    // order.
    ApplyTags(Caption, IdNum, SkipSeniorCheck, packageRead,
              {rs.Fields(QStringLiteral("Package")).Text(), rs.Fields(QStringLiteral("VIP")).Bool(),
               rs.Fields(QStringLiteral("TransplantID")).Text(), rs.Fields(QStringLiteral("DialysisID")).Text(),
               rs.Fields(QStringLiteral("PackageID")).Text()});
}

// Gives the same caption and shared values from an admission already in memory, which spares the
// tag query.
void GetPatientTagText(QString& Caption, const components::clsAdmission& admission, bool SkipSeniorCheck) {
    PatientPackageID.clear();
    const auto& p = admission.Particulars;
    // Particulars that were not read are treated like a missing row, so blank tags never overwrite
    // the caption or the shared codes.
    if (!p.Read) return;
    ApplyTags(Caption, admission.IdNum, SkipSeniorCheck, p.Package,
              {p.ExecutivePackage, p.VIP, p.TransplantID, p.DialysisID, p.PackageID});
}

// Codes "0" and "2" give "Non-Transplant, Post-Dialysis". A code outside the known ones is shown
// as it stands, and so is one with blanks around it, since nothing is trimmed here.
QString OtherInfoText(const OtherInfo& info) {
    const QString transplant = info.transplant == u'0'   ? QStringLiteral("Non-Transplant")
                               : info.transplant == u'1' ? QStringLiteral("Transplant")
                                                         : info.transplant;
    const QString dialysis = info.dialysis == u'0'   ? QStringLiteral("None")
                             : info.dialysis == u'1' ? QStringLiteral("Pre-Dialysis")
                             : info.dialysis == u'2' ? QStringLiteral("Post-Dialysis")
                                                     : info.dialysis;
    return transplant + QStringLiteral(", ") + dialysis;
}

// An empty result means the status was written or there was none to write. A returned value is the
// status found in the database instead of the shown one, and then nothing was written. The
// argument serves only for the comparison; what gets stored are the shared TransplantCode and
// DialysisCode.
std::optional<OtherInfo> SaveRequestOtherInfo(const QString& IdNum, const OtherInfo& shown) {
    // No chart has loaded a status: there is none to record, and blanks would wipe the stored one.
    if (Trim(TransplantCode).isEmpty() && Trim(DialysisCode).isEmpty()) return std::nullopt;
    // The locked read, the comparison and the update share this transaction, so no other station
    // can change the status between the check and the write. The return on a difference leaves
    // without a commit.
    db::Transaction work(Db());
    // Written only over the status the chart showed, never over one recorded elsewhere since.
    const db::Recordset rs = Db().OpenLocked(
        QStringLiteral("SELECT isnull(TransplantID,'0') as TransplantID,isnull(DialysisID,'0') as DialysisID "
                       "FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
        {IdNum});
    // With no row there is nothing to compare, and the procedure is still called.
    if (!rs.Eof()) {
        const OtherInfo stored{Trim(rs.Fields(QStringLiteral("TransplantID")).Text()),
                               Trim(rs.Fields(QStringLiteral("DialysisID")).Text())};
        // Shown "0" and "0" against stored "1" and "0" returns the stored pair. A null column is
        // read as "0", so it matches a chart that showed "0".
        if (stored.transplant != Trim(shown.transplant) || stored.dialysis != Trim(shown.dialysis)) return stored;
    }
    Db().Execute(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo ?, ?, ?, 'I'"),
                 {IdNum, TransplantCode, DialysisCode});
    work.Commit();
    return std::nullopt;
}

// The answer is the reverse of the column: true when a row exists and OkeyICU is 0 or null, false
// when the flag is set or the admission has no row.
bool GetOkeyICUFlag(const QString& IdNum) {
    const db::Recordset rs =
        Db().Open(QStringLiteral("Select Isnull(OkeyICU,0) as OKeyIC from Patient_data..tbPatient2 where IDNum = ?"),
                  {Trim(IdNum)});
    return !rs.Eof() && !rs.Fields(QStringLiteral("OKeyIC")).Bool();
}

// The name comes from tbCoADmPackage, while the tag query takes its description from
// tbExecPackageCode, so one PackageID can put two different texts into a caption.
QString GetPatientPackageName(const QString& IdNum, const QString& PatientType) {
    // The statement of each kind of stay, written out once.
    static const QString statements[2] = {
        QStringLiteral("Select Isnull(B.Package,'') AS Package from Patient_data..tbPatient2 A Left Outer Join "
                       "Build_file..tbCoADmPackage B On A.PackageID = B.PackageID Where A.IDnum = ?"),
        QStringLiteral("Select Isnull(B.Package,'') AS Package from Patient_data..tbOutPatient A Left Outer Join "
                       "Build_file..tbCoADmPackage B On A.PackageID = B.PackageID Where A.IDnum = ?")};
    // Only an exact "I" picks the in-patient table; any other type, an empty one included, reads
    // tbOutPatient.
    return FirstText(statements[Trim(PatientType) == u'I' ? 0 : 1], {Trim(IdNum)}, QStringLiteral("Package"));
}

// An admission without a row answers false, the default of FirstFlag.
bool GetPatientsMedFlag(const QString& IdNum) {
    return FirstFlag(
        QStringLiteral("Select Isnull(PatientsMed,0) as PatientsMed from Patient_data..tbPatient2 where IDNum = ?"),
        {Trim(IdNum)}, QStringLiteral("PatientsMed"));
}

// Goes by the station of the room the admission holds now. No row, no room or a room without a
// station gives empty text and so false.
bool IsPatientInICU(const QString& IdNum) {
    const QString station = FirstText(
        QStringLiteral("SELECT ISNULL(R.STATIONID,'') AS STATION FROM PATIENT_DATA..TBPATIENT P LEFT OUTER JOIN "
                       "BUILD_FILE..TBCOROOM R ON R.ROOMID = P.ROOMID WHERE P.IDNUM = ?"),
        {IdNum}, QStringLiteral("STATION"));
    // The whole station ID must match, in any case: "icu" counts, "ICU2" does not.
    return station.toUpper() == QLatin1String("ICU");
}

QString GetPatientPrecautions(const QString& IdNum) {
    // A placeholder cannot stand for a table name, so the name is joined in from one of two fixed
    // literals and only the admission number is bound.
    const QString table =
        lookup::IsOutPatientNumber(IdNum) ? QStringLiteral("tbOutpatientHistory") : QStringLiteral("tbpatientHistory");
    return TrappedText(QStringLiteral(" select Precautions from PATIENT_DATA..") + table +
                           QStringLiteral(" Where IDNum = ?"),
                       Trim(IdNum), QStringLiteral("Precautions"));
}

// Returns a comparison rather than the two numbers: true when the account differs from the
// hospital number. A blank account beside a filled hospital number also counts as different; a
// missing admission answers false.
bool GetHospNumAndAccount(const QString& IdNum) {
    const db::Recordset rs = Db().Open(QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(AccountNum,'') as "
                                                      "AccountNum  From PATIENT_DATA..tbpatient  Where Idnum = ?"),
                                       {IdNum});
    return !rs.Eof() && rs.Fields(QStringLiteral("AccountNum")).Text() != rs.Fields(QStringLiteral("HospNum")).Text();
}

bool HasPatientPackage(const QString& IdNum) {
    try {
        return HasRow(
            QStringLiteral("SELECT 1 FROM Patient_Data..tbPatient2 WHERE IDNum = ? and isnull(PackageId,'') <> ''"),
            {Trim(IdNum)});
    } catch (const std::exception&) {
        // A failed read counts as no package and shows no message, unlike the lookups that go
        // through Trapped.
        return false;
    }
}

// The hospital's former numbering of the patient.
QString GetOldHospNum(const QString& HospNum) {
    // Selecting a scalar function yields one row whatever the number, so an answer of null arrives
    // as empty text.
    return FirstText(QStringLiteral("Select PATIENT_DATA.dbo.fn_GetOldHospNum(?) As OldHospNum"), {Trim(HospNum)},
                     QStringLiteral("OldHospNum"));
}

// PayPatientLabelOf turns the class into the label for "P" and "S". After a trapped failure the
// class is empty, and so is the label.
QString GetPatientClass(const QString& IdNum) {
    return TrappedText(
        QStringLiteral("select isnull(PatientClass,'') as PatientClass from Patient_data..tbpatient2 where IDNUM = ?"),
        IdNum, QStringLiteral("PatientClass"));
}

QString GetFinalDiagnosis(const QString& IdNum) {
    return TrappedText(QStringLiteral("SELECT FinalDiagnosis FROM PATIENT_DATA..TBPATIENTHISTORY WHERE IDNUM = ?"),
                       IdNum, QStringLiteral("FinalDiagnosis"));
}

// The column is selected as AdmDiagnosis and fetched as ADMDiagnosis, so this relies on field
// names matching regardless of case.
QString GetAdmissionDiagnosis(const QString& IdNum) {
    return TrappedText(QStringLiteral("SELECT AdmDiagnosis FROM PATIENT_DATA..TBPATIENTHISTORY WHERE IDNUM = ?"), IdNum,
                       QStringLiteral("ADMDiagnosis"));
}

// The ERNUM condition drops admissions without a linked out-patient row, so the outer join acts as
// an inner one. The number comes back only when the linked visit carries an ER number.
QString GetERLinkedOPDNo(const QString& IdNum) {
    return TrappedText(
        QStringLiteral("SELECT ISNULL(P.OPDIDNUM,'') AS OPDNo FROM PATIENT_DATA..TBPATIENT P LEFT OUTER JOIN "
                       "PATIENT_DATA..TBOUTPATIENT OP ON OP.IDNUM = P.OPDIDNUM WHERE P.IDNUM = ? AND OP.ERNUM "
                       "IS NOT NULL"),
        IdNum, QStringLiteral("OPDNo"));
}

// Only records with status "S" count. The statement has no ordering, so among several the server
// decides which comes first.
QString GetAdmittingCommOPDNo(const QString& IdNum) {
    return TrappedText(
        QStringLiteral("SELECT Isnull(OPDIDNum,'') AS OPDNo FROM Patient_Data..tbER_Admitting_Communication "
                       "WHERE IDNum = ? and RecordStatus = 'S'"),
        IdNum, QStringLiteral("OPDNo"));
}

// Answers a single description, that of the first row, even when the admission has several
// problems. A failure reaches the caller.
QString GetPatientProblemList(const QString& IdNum) {
    return FirstText(
        QStringLiteral("SELECT B.DESCRIPTION as Description FROM STATION..tbPatientProblem A LEFT OUTER JOIN "
                       "Build_File..tbPatientProblem B ON A.PPCODE = B.PPCODE WHERE A.idnum = ?"),
        {IdNum}, QStringLiteral("Description"));
}

bool HasSeparateClaimProblem(const QString& IdNum) {
    // The set holds trimmed numbers, so the number looked up has to be trimmed as well.
    return WithSeparateClaimProblem({IdNum}).contains(Trim(IdNum));
}

// Answers for a whole list with few statements, and repeated numbers do no harm. A failure in any
// batch shows the message and gives an empty set, dropping what earlier batches had found.
QSet<QString> WithSeparateClaimProblem(const QStringList& IdNums) {
    return Trapped(QSet<QString>(), [&] {
        QSet<QString> found;
        // In batches, well inside the server's limit on a statement's parameters.
        constexpr qsizetype kBatch = 500;
        // 1200 numbers run as batches of 500, 500 and 200. An empty list never enters the loop, so
        // no statement with an empty IN list is sent.
        for (qsizetype from = 0; from < IdNums.size(); from += kBatch) {
            const QStringList batch = IdNums.mid(from, kBatch);
            // Starts with one mark because a batch holds at least one number; three numbers give
            // "?, ?, ?". The marks must equal the values bound below.
            QString marks = QStringLiteral("?");
            for (qsizetype i = 1; i < batch.size(); ++i) marks += QStringLiteral(", ?");
            db::Params values;
            for (const QString& id : batch) values.push_back(id);
            for (db::Recordset rs = Db().Open(
                     QStringLiteral("SELECT DISTINCT A.idnum FROM STATION..tbpatientProblem A LEFT OUTER JOIN "
                                    "BUILD_FILE..tbpatientProblem B on A.PPcode = B.PPCode WHERE B.AllowSeparateClaim "
                                    "= '1' AND A.idnum IN (") + marks + u')',
                     values);
                 !rs.Eof(); rs.MoveNext())
                found.insert(Trim(rs.Fields(0).Text()));
        }
        return found;
    });
}

// The two guarantors are read in separate statements, each with its own silent trap, so a failure
// of one still leaves the other in the result.
QString GetPatientAccountInfo(const QString& IdNum) {
    QString guarantors;
    try {
        const db::Recordset rs = Db().Open(
            QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(P.AccountNum,'') as AccountNum, "
                           "ISNULL(C.COMPANY,'') as CompanyName  From PATIENT_DATA..tbpatient P  LEFT OUTER JOIN "
                           "BUILD_FILE..TBCOCOMPANY C ON C.ACCOUNTNUM = P.ACCOUNTNUM  Where Idnum = ?"),
            {IdNum});
        if (!rs.Eof())
            guarantors = FirstGuarantor(rs.Fields(QStringLiteral("HospNum")).Text(),
                                        rs.Fields(QStringLiteral("AccountNum")).Text(),
                                        rs.Fields(QStringLiteral("CompanyName")).Text());
    } catch (const std::exception&) {
    }
    // Appends to the first part. If that part could not be read, the text begins with the slash.
    try {
        const db::Recordset rs = Db().Open(
            QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(AccountNumII,'') as AccountNum, "
                           "ISNULL(C.COMPANY,'') as CompanyName  From PATIENT_DATA..tbpatient P  LEFT OUTER JOIN "
                           "BUILD_FILE..TBCOCOMPANY C ON C.ACCOUNTNUM = P.ACCOUNTNUMII  Where Idnum = ?"),
            {IdNum});
        if (!rs.Eof())
            guarantors += SecondGuarantor(rs.Fields(QStringLiteral("HospNum")).Text(),
                                          rs.Fields(QStringLiteral("AccountNum")).Text(),
                                          rs.Fields(QStringLiteral("CompanyName")).Text());
    } catch (const std::exception&) {
    }
    return guarantors;
}

// Builds the same text as GetPatientAccountInfo from an admission already read. It runs no query,
// so no part can go missing through a swallowed failure.
QString GuarantorsOf(const components::clsAdmission& admission) {
    const auto& account = admission.Account;
    return FirstGuarantor(admission.HospNum, account.AccountNumber, account.Company) +
           SecondGuarantor(admission.HospNum, account.AccountNumberII, account.CompanyII);
}

} // namespace modGlobals
