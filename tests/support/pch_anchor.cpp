// The target that compiles the test binaries' shared precompiled header; it holds no code.
