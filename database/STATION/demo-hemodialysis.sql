-- The unit notifies the hemodialysis unit from the chart.
INSERT INTO tbNurseSetup (Field, value, Description, status) VALUES
    ('ICUShowHemoNotice', '1', 'Notification for hemodialysis from the chart', '1');
