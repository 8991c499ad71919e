#pragma once
// The national insurer's (PhilHealth) case-rate lookups of the discharge order: packages by procedure (RVS) and
// diagnosis (ICD) code, the hospital and professional-fee shares, code tests and descriptions. None of them traps
// a database error: it reaches the calling window. Amounts come back as plain decimal text ("7000", "1234.5").
#include <QString>

namespace ui {
class FlexGrid;
}

namespace modGlobals {

QString GetPackageIDByRVS(const QString& RVSCode);
QString GetCaseRatePackageByRVS(const QString& RVSCode);
QString GetPackageIDByICD(const QString& ICDCode);
QString GetPackageName(const QString& PackageID);
QString GetRVSUnit(const QString& RVSCode);
QString GetRVSDescription(const QString& RVSCode);
QString GetCaseRateICDDescription(const QString& ICDCode);
QString GetICDDescription(const QString& ICDCode);
QString GetPatientICDDescription(const QString& ICDCode, const QString& IdNum);
QString GetPatientRVSDescription(const QString& RVSCode, const QString& IdNum);

bool HasMedicareActual(const QString& IdNum);
bool IsSecondCaseRateAllowed(const QString& PackageID);
// A known diagnosis code, or an active medical case rate.
bool IsCaseRateICDValid(const QString& ICDCode);

// The hospital's share of a package for the first (1) or second (2) case rate; empty text for an unknown package.
QString GetCaseRateHCIAmount(const QString& PackageID, qint16 CaseRateNumber);
// The professional fees' share, likewise.
QString GetCaseRatePFAmount(const QString& PackageID, qint16 CaseRateNumber);

// Fills the diagnosis-description chooser `flxDiagnoses` with the insurer's sub-descriptions of the code, or else
// with the ";"-separated parts of the description (not in mode 34 when there is only one). True when it offers a
// choice.
bool GetPHICSubDescriptions(ui::FlexGrid& flxDiagnoses, const QString& DescriptionText, const QString& Code,
                            qint16 Mode);

} // namespace modGlobals
