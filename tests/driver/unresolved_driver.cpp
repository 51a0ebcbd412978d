// A driver library whose ibfind calls a function that no library defines: a
// loader that binds every symbol at once refuses it, before any call.

extern "C" int VostrelNowhereDefined();

extern "C" __attribute__((visibility("default"))) int ibfind(const char*)
{
    return VostrelNowhereDefined();
}
