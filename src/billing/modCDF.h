#pragma once
// The patient's fund ("CDF") against the hospital bill: the bill of one admission from its billing transactions,
// the fund's total, what has been used of it, what remains, and the bill left after the fund. The charge window
// (at one site) and the cash assessment window compute the figures for their own patient when they load and show
// them with `ShowFundBalance`.
#include <QString>
#include <QVariantMap>

class QWidget;

namespace modCDF {

// The bill takes off the deductions' magnitude, whichever sign billing stored; the fund's utilized part keeps the sign
// of the bill's own fund rows.
struct CdfFigures {
    double HospBill = 0;    // gross charges less the deductions
    double TotalCDF = 0;    // the fund's rows added up
    double PaidCDF = 0;     // the part of the fund already used
    double CDFBalance = 0;  // TotalCDF - PaidCDF
    double NetHospBill = 0; // HospBill - TotalCDF - PaidCDF
    bool HasFundRows = false;

    // The fund button is offered only while there is a fund with something left (or owed) on it.
    bool BalanceRemains() const { return HasFundRows && CDFBalance != 0; }

    // The figures as the fund window's inputs, by the names of its boxes' properties.
    QVariantMap ToInputs() const;
    static CdfFigures FromInputs(const QVariantMap& inputs);
};

// Upper-cased, then stripped of leading and trailing blanks.
QString NormalizeCode(const QString& code);

// The bill group (1 to 17 charges, 18 to 26 deductions) one billing transaction adds to; 0 when the row is counted
// nowhere. The texts are the row's values after NormalizeCode; `hemoRequest` is true when the row's hemorequest
// is 1.
int BillGroup(const QString& revenueId, const QString& locationId, bool hemoRequest, const QString& itemId,
              const QString& drCr, const QString& lgrp);

// Reads the admission's billing transactions and the patient's fund. Database errors reach the caller (db::Error),
// and so does an amount billing left empty where a figure needs it, or no answer for the fund's utilized part.
CdfFigures LoadCDFDetails(const QString& IdNum, const QString& HospNum);

// The fund window, modal, on the figures its caller computed for its own patient.
void ShowFundBalance(const CdfFigures& figures);

} // namespace modCDF
