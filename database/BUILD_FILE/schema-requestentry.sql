-- What cash-basis patients may still order among the other departments' items ('1' unrestricted).
ALTER TABLE tbCoOtherRevenue ADD COLUMN Unrestricted TEXT;
