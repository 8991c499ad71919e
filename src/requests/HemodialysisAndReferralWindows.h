#pragma once

namespace requests {
// The hemodialysis notification, the social-service referral and the list of referrals join the window registry.
void RegisterHemodialysisAndReferralWindows();
} // namespace requests
