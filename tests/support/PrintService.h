#pragma once
#include <QString>

// The print service of the workstation as a hospital's has it: starts CUPS when it is not running and, when no
// queue is the default, adds a PDF queue (cups-pdf) and makes it the default. Returns the default queue's name, or
// an explanation starting with "error:" when the service cannot be had.
QString EnsurePrintService();
// Where the PDF queue puts what it prints for the user running the tests.
QString PdfQueueFolder();
