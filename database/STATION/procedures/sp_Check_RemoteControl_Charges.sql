CREATE PROCEDURE sp_Check_RemoteControl_Charges @IdNum AS
-- The remote-control charges still on the account; no row when there are none.
SELECT SUM(Amount) AS Amount FROM tbNurseRemoteControlCharges WHERE IDNum = @IdNum GROUP BY IDNum;
