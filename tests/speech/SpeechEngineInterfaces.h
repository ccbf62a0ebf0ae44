/*
 * Declares the COM contract by which a voice object drives a speech engine: the voice passes a
 * linked list of text fragments to the engine's Speak, and the engine calls back through the site
 * to deliver sound and to learn whether to stop. The order of the virtual methods is the binary
 * interface, so none may be moved, added or removed.
 */
#pragma once
// The interfaces between SAPI's voice object and a speech engine, as Microsoft's SAPI
// 5.3/5.4 documentation gives them (sapiddk.h, which MinGW-w64 does not ship).

#include <windows.h>
#include <sapi.h>
#include <mmreg.h>
#include <sperror.h>

#ifndef SPERR_UNINITIALIZED
#define SPERR_UNINITIALIZED MAKE_SAPI_ERROR(0x001)
#endif
#ifndef SPERR_NO_MORE_ITEMS
#define SPERR_NO_MORE_ITEMS MAKE_SAPI_ERROR(0x039)
#endif

// The values are separate bits, so a caller of GetActions tests for one with & rather than
// comparing the whole.
typedef enum SPVESACTIONS { SPVES_CONTINUE = 0, SPVES_ABORT = 1, SPVES_SKIP = 2, SPVES_RATE = 4, SPVES_VOLUME = 8 } SPVESACTIONS;
typedef enum SPVSKIPTYPE { SPVST_SENTENCE = 1 } SPVSKIPTYPE;

struct SPVTEXTFRAG {
  SPVTEXTFRAG* pNext;
  SPVSTATE State;
  LPCWSTR pTextStart;
  // The text is bounded by this count of characters, so a reader must not look for a terminator.
  ULONG ulTextLen;
  ULONG ulTextSrcOffset;
};

MIDL_INTERFACE("9880499B-CCE9-11D2-B503-00C04F797396")
ISpTTSEngineSite : public ISpEventSink {
  virtual DWORD STDMETHODCALLTYPE GetActions() = 0;
  virtual HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG bytes, ULONG* written) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRate(long* rate) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVolume(USHORT* volume) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSkipInfo(SPVSKIPTYPE* type, long* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompleteSkip(long skipped) = 0;
};
// Lets __uuidof find the id under MinGW; it must stay equal to the one in MIDL_INTERFACE above.
__CRT_UUID_DECL(ISpTTSEngineSite, 0x9880499b, 0xcce9, 0x11d2, 0xb5, 0x03, 0x00, 0xc0, 0x4f, 0x79, 0x73, 0x96)

MIDL_INTERFACE("A74D7C8E-4CC5-4F2F-A6EB-804DEE18500E")
ISpTTSEngine : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Speak(DWORD flags, REFGUID format, const WAVEFORMATEX* wave,
                                          const SPVTEXTFRAG* fragments, ISpTTSEngineSite* site) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetOutputFormat(const GUID* targetFormat, const WAVEFORMATEX* targetWave,
                                                    GUID* outputFormat, WAVEFORMATEX** outputWave) = 0;
};
__CRT_UUID_DECL(ISpTTSEngine, 0xa74d7c8e, 0x4cc5, 0x4f2f, 0xa6, 0xeb, 0x80, 0x4d, 0xee, 0x18, 0x50, 0x0e)

// The wave format id SAPI's engines speak in (SPDFID_WaveFormatEx).
inline constexpr GUID kWaveFormatExId = {0xc31adbae, 0x527f, 0x4ff5, {0xa2, 0x30, 0xf6, 0x2b, 0xb6, 0x1f, 0xf7, 0x0c}};
