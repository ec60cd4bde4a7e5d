// JPEG through libjpeg-turbo: the usual create, read header, start, read scanlines, finish,
// destroy. A larger picture is reduced by the DCT itself (scale M/8), to the smallest scale that
// still covers the fit, and the rest by area averaging.
//
// Errors: libjpeg reports a truncated file as a warning and fills what is missing, so a truncated
// file shows what was decoded, and says it was cut short. A fatal error (a broken header, an
// unsupported process, a broken progressive scan) longjmps back here and there is no picture,
// unless it comes after the last row was read.
//
// Work: a progressive or multi-scan file goes over its coefficient blocks once per scan, all in
// jpeg_start_decompress. The progress monitor sees each scan begin and refuses a file whose
// blocks summed over its scans pass kMaxJpegBlockScans, before that scan is decoded.
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

// jpeglib.h needs size_t and FILE first.
#include <jerror.h>
#include <jpeglib.h>

#include "codecs/formats.h"
#include "codecs/limits.h"
#include "codecs/picture_sink.h"

namespace quorvin::codecs {
namespace {

// Everything the decoding touches lives here, on the heap, so that nothing local to the function
// that calls setjmp changes before a longjmp.
struct JpegDecoder {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errorManager{};
  jpeg_progress_mgr progress{};
  std::jmp_buf jump{};
  bool created = false;
  bool allRowsRead = false;
  bool dataEnded = false;    // the data ran out, and libjpeg put in an end marker
  bool bitsMissing = false;  // the entropy decoder needed bits the data did not hold
  bool refined = false;      // FullyRefined, asked before finishing frees what it reads
  bool cmyk = false;         // rows come as CMYK and are turned into BGRA here
  int scansCounted = 0;
  std::int64_t blockScans = 0;  // coefficient blocks of every scan begun so far
  PixelSize declared;           // as the header says, before any scaling
  std::optional<PictureSink> sink;
  std::vector<std::uint8_t> cmykRow;
  DecodeError error = DecodeError::kNone;

  ~JpegDecoder() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
};

JpegDecoder* DecoderOf(j_common_ptr cinfo) {
  return static_cast<JpegDecoder*>(cinfo->client_data);
}

[[noreturn]] void Refuse(j_common_ptr cinfo, DecodeError error) {
  JpegDecoder* d = DecoderOf(cinfo);
  d->error = error;
  std::longjmp(d->jump, 1);
}

// libjpeg's fatal errors, sorted into what the file asks for that is not supported here and
// what is simply broken.
DecodeError ErrorOf(int messageCode) {
  switch (messageCode) {
    case JERR_NO_BACKING_STORE:  // its whole-image buffers would pass kMaxJpegMemory
      return DecodeError::kJpegMemoryBudget;
    case JERR_NO_IMAGE:
      return DecodeError::kNoImage;
    case JERR_BAD_PRECISION:
      return DecodeError::kUnsupportedDepth;
    case JERR_SOF_UNSUPPORTED:  // lossless and hierarchical processes
    case JERR_ARITH_NOTIMPL:
    case JERR_NOTIMPL:
      return DecodeError::kUnsupportedCompression;
    case JERR_CONVERSION_NOTIMPL:
      return DecodeError::kUnsupportedColourSpace;
    case JERR_NOT_COMPILED:
      return DecodeError::kUnsupportedLayout;
    case JERR_OUT_OF_MEMORY:
      return DecodeError::kOutOfMemory;
    default:
      return DecodeError::kCorruptData;
  }
}

[[noreturn]] void OnFatalError(j_common_ptr cinfo) {
  Refuse(cinfo, ErrorOf(cinfo->err->msg_code));
}

// Warnings are not printed; two of them are kept, which together tell a file cut short.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace messages
  JpegDecoder* d = DecoderOf(cinfo);
  if (cinfo->err->msg_code == JWRN_JPEG_EOF) d->dataEnded = true;
  if (cinfo->err->msg_code == JWRN_HIT_MARKER) d->bitsMissing = true;
}

// Every coefficient of every component has all its bits: the last refinement scan was read.
bool FullyRefined(j_decompress_ptr cinfo) {
  if (cinfo->coef_bits == nullptr) return false;
  for (int c = 0; c < cinfo->num_components; ++c) {
    for (int k = 0; k < DCTSIZE2; ++k) {
      if (cinfo->coef_bits[c][k] != 0) return false;
    }
  }
  return true;
}

// The data ran out before the picture was whole. A file that lacks only its end marker is whole:
// its data ran out where nothing more was needed. A progressive file cut between two scans needs
// no bits it lacks, but some coefficients miss their later scans.
bool CutShort(JpegDecoder* d) {
  if (!d->dataEnded) return false;
  return d->bitsMissing || (d->cinfo.progressive_mode && !d->refined);
}

// Called before each step of the input; a new scan number means a scan is about to be decoded.
void OnProgress(j_common_ptr common) {
  auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
  JpegDecoder* d = DecoderOf(common);
  if (cinfo->input_scan_number == d->scansCounted) return;
  d->scansCounted = cinfo->input_scan_number;
  if (cinfo->input_scan_number > kMaxJpegScans) Refuse(common, DecodeError::kJpegTooManyScans);
  for (int i = 0; i < cinfo->comps_in_scan; ++i) {
    const jpeg_component_info* component = cinfo->cur_comp_info[i];
    d->blockScans += std::int64_t{component->width_in_blocks} * component->height_in_blocks;
  }
  if (d->blockScans > kMaxJpegBlockScans) Refuse(common, DecodeError::kJpegBlockBudget);
}

// The smallest M for which the picture scaled by M/8 still covers `target` (libjpeg rounds the
// scaled size up).
unsigned ScaleFor(JDIMENSION width, JDIMENSION height, PixelSize target) {
  // A picture shown at its own size is decoded exactly: a scaled IDCT of a picture smaller than
  // one block would round up to its size but not give its pixels.
  if (static_cast<JDIMENSION>(target.width) == width &&
      static_cast<JDIMENSION>(target.height) == height) {
    return 8;
  }
  for (unsigned m = 1; m < 8; ++m) {
    const std::uint64_t w = (std::uint64_t{width} * m + 7) / 8;
    const std::uint64_t h = (std::uint64_t{height} * m + 7) / 8;
    if (w >= static_cast<std::uint64_t>(target.width) &&
        h >= static_cast<std::uint64_t>(target.height)) {
      return m;
    }
  }
  return 8;
}

// Adobe applications store CMYK inverted (0 = full ink) and mark the file with an APP14 "Adobe"
// segment; without that mark the values are taken as plain ink amounts.
void CmykToBgra(const std::uint8_t* cmyk, int width, bool inverted, std::uint8_t* bgra) {
  for (int x = 0; x < width; ++x, cmyk += 4, bgra += 4) {
    int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
      c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    }
    bgra[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
    bgra[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
    bgra[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    bgra[3] = 255;
  }
}

// The steps below may longjmp to d->jump from inside any libjpeg call, so they keep no objects
// with destructors of their own. Each returns false (with d->error) when the file is refused.

// Header: size and colour space. libjpeg turns YCCK into CMYK; the rest come out as BGRA.
bool ReadHeader(JpegDecoder* d, std::span<const std::uint8_t> file) {
  j_decompress_ptr cinfo = &d->cinfo;
  jpeg_create_decompress(cinfo);
  d->created = true;
  cinfo->mem->max_memory_to_use = kMaxJpegMemory;
  cinfo->progress = &d->progress;
  jpeg_mem_src(cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(cinfo, TRUE);  // a stream of tables only is a fatal error here
  if (!SizeAllowed(cinfo->image_width, cinfo->image_height)) {
    d->error = DecodeError::kSizeOutOfRange;
    return false;
  }
  d->declared = {static_cast<int>(cinfo->image_width), static_cast<int>(cinfo->image_height)};
  switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      cinfo->out_color_space = JCS_EXT_BGRA;
      return true;
    case JCS_CMYK:
    case JCS_YCCK:
      cinfo->out_color_space = JCS_CMYK;
      d->cmyk = true;
      return true;
    default:
      d->error = DecodeError::kUnsupportedColourSpace;
      return false;
  }
}

// Chooses the DCT scale for the fit, decodes every scan but the last step of output
// (jpeg_start_decompress), and makes the sink for the scaled rows.
bool Start(JpegDecoder* d, FitSize fit) {
  j_decompress_ptr cinfo = &d->cinfo;
  const PixelSize target = ReducedSize(d->declared.width, d->declared.height, fit);
  cinfo->scale_num = ScaleFor(cinfo->image_width, cinfo->image_height, target);
  cinfo->scale_denom = 8;
  cinfo->dct_method = JDCT_ISLOW;
  // Smooth chroma upsampling is wasted on a picture that is about to be averaged down.
  if (cinfo->scale_num < 8) cinfo->do_fancy_upsampling = FALSE;
  jpeg_start_decompress(cinfo);

  const PixelSize scaled{static_cast<int>(cinfo->output_width),
                         static_cast<int>(cinfo->output_height)};
  d->sink = PictureSink::Create(scaled, target, AlphaMeaning::kOpaque, RowOrder::kTopDown);
  const auto cmykBytes = CheckedMul(scaled.width, 4);
  if (!d->sink || !cmykBytes) {
    d->sink.reset();
    d->error = DecodeError::kTooLargeToHold;
    return false;
  }
  if (d->cmyk) d->cmykRow.resize(*cmykBytes);
  return true;
}

// Hands every row to the sink. False when libjpeg stopped handing rows over before the last.
bool ReadRows(JpegDecoder* d) {
  j_decompress_ptr cinfo = &d->cinfo;
  while (cinfo->output_scanline < cinfo->output_height) {
    const int y = static_cast<int>(cinfo->output_scanline);
    JSAMPROW row = d->cmyk ? d->cmykRow.data() : d->sink->Row(y);
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) return false;
    if (d->cmyk) {
      CmykToBgra(d->cmykRow.data(), d->sink->source().width, cinfo->saw_Adobe_marker,
                 d->sink->Row(y));
    }
    d->sink->Commit(y);
  }
  return true;
}

void Decompress(JpegDecoder* d, std::span<const std::uint8_t> file, FitSize fit) {
  if (!ReadHeader(d, file) || !Start(d, fit)) return;
  d->allRowsRead = ReadRows(d);
  // libjpeg refuses to finish before the last row; the rows handed over so far are kept.
  // coef_bits lives in the image's memory pool, which finishing frees.
  d->refined = FullyRefined(&d->cinfo);
  if (d->allRowsRead) jpeg_finish_decompress(&d->cinfo);
}

}  // namespace

DecodeResult DecodeJpeg(std::span<const std::uint8_t> file, FitSize fit) {
  auto d = std::make_unique<JpegDecoder>();
  d->cinfo.err = jpeg_std_error(&d->errorManager);
  d->errorManager.error_exit = OnFatalError;
  d->errorManager.emit_message = OnMessage;
  d->cinfo.client_data = d.get();
  d->progress.progress_monitor = OnProgress;
  if (setjmp(d->jump) == 0) {
    Decompress(d.get(), file, fit);
  } else if (!d->allRowsRead) {
    return NoPicture(d->error);
  }
  if (!d->sink) return NoPicture(d->error);
  if (d->sink->rowsCommitted() == 0) return NoPicture(DecodeError::kPixelsCutShort);
  DecodeResult result = WithPicture(d->sink->Finish(d->declared));
  result.truncated = CutShort(d.get()) || !d->allRowsRead;
  return result;
}

}  // namespace quorvin::codecs
