/* A DLL that is there for its version resource only. */
int VersionSampleMarker(void) {
    return 1;
}
