-- The discharge order of 2612008 was written this morning; the unit has not cleared the patient yet.
UPDATE tbNurseDischargeNotice SET OrderedDate = DATEADD('hour', -3, GETDATE()),
       Remarks = 'For discharge once the repeat chest x-ray is read' WHERE IDNum = '2612008';
UPDATE tbNurseDischargeNotice SET OrderedDate = DATEADD('hour', -4, GETDATE()), ClearedBy = 'N1002'
WHERE IDNum = '2612005';
