# Sanitizer flags for the whole build.
