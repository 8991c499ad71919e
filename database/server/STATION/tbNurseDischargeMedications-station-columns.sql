-- The take-home medicines of a discharge, numbered as entered, so that the medication sheet prints them in the
-- order the nurse wrote them.
USE STATION
GO
IF COL_LENGTH('dbo.tbNurseDischargeMedications', 'MedNum') IS NULL
ALTER TABLE dbo.tbNurseDischargeMedications ADD MedNum int IDENTITY(1, 1) NOT NULL
GO
