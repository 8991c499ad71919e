#pragma once

namespace pharmacy {

// Registers the medication administration record, the take-home medicines and the transcription windows with the
// window registry, so the chart and the request menu open them by name. Start-up and the test fixture call it once,
// after the chart's windows.
void RegisterMedicationWindows();

} // namespace pharmacy
