-- Two switches of the unit's settings, set by IT: the discharge window offers result and disposition as lists of
-- the code tables (isAllowShowNewResult = 1), and the discharge order goes to billing only once the discharge
-- instruction sheet is complete (RequireDcrInstructionsBeforeClearance = 1).
USE STATION
GO
IF COL_LENGTH('dbo.tbNursing_Settings', 'isAllowShowNewResult') IS NULL
ALTER TABLE dbo.tbNursing_Settings ADD isAllowShowNewResult int NULL
GO
IF COL_LENGTH('dbo.tbNursing_Settings', 'RequireDcrInstructionsBeforeClearance') IS NULL
ALTER TABLE dbo.tbNursing_Settings ADD RequireDcrInstructionsBeforeClearance int NULL
GO
