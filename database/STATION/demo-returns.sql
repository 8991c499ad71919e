-- CM-000051 is the demo's last memo.
INSERT INTO tbNurseCreditMemoNumber (LastNumber) VALUES (52);
