/*
 * Gives the pipeline code one spelling for each GStreamer string and three enums for the choices
 * made per branch. An element name identifies one instance within a bin, while a factory name
 * selects the kind of element to create, so the two groups are not interchangeable even where
 * their texts agree. GStreamer looks these strings up at run time: a wrong one compiles and shows
 * only as a failed lookup. The constants have internal linkage, so any number of source files can
 * include them.
 */
#ifndef VALDGSTTYPES_H
#define VALDGSTTYPES_H

// Element, factory, pad, property and format names shared by every part of
// the live pipeline. Elements are named with these and found again by them.
namespace ValdGstTypes {

// Element names.
constexpr const char *PIPELINE_NAME = "pipeline";
// A bin refuses a second element with a name it already holds, so names used in the same pipeline
// have to stay different from each other.
constexpr const char *RAW_TEE_NAME = "rawtee";
constexpr const char *RAW_FAKESINK_QUEUE_NAME = "rawqueue";
constexpr const char *RAW_FAKESINK_NAME = "rawfakesink";
constexpr const char *RAW_CAPS_NAME = "rawcaps";
constexpr const char *RAW_PICTURE_QUEUE_NAME = "picturequeue";
constexpr const char *PICTURESINK_NAME = "picturesink";
constexpr const char *PIC_ENC_NAME = "pictureenc";
constexpr const char *ENCODER_QUEUE_NAME = "encqueue";
constexpr const char *ENCODER_NAME = "videoencoder";
constexpr const char *ENC_CAPS_NAME = "enccaps";
constexpr const char *ENCODER_TEE_NAME = "encodeTee";
constexpr const char *VIDEO_QUEUE_NAME = "videoQueue";
constexpr const char *MATROSKAMUX_NAME = "videomux";
constexpr const char *VIDEOSINK_NAME = "videosink";
constexpr const char *AUDIOSRC_NAME = "micsrc";
constexpr const char *AUDIO_QUEUE_NAME = "audioqueue";
constexpr const char *AUDIO_ENC_NAME = "audioenc";
constexpr const char *AUDIO_CAPS_NAME = "audio_caps";
constexpr const char *RECORD_QUEUE_NAME = "recordQueue";
constexpr const char *AUDIO_CONVERT_NAME = "audio_conv";
constexpr const char *AUDIO_RESAMPLE_NAME = "audio_resample";
constexpr const char *UIU_NAME = "uiu";
constexpr const char *UIU_QUEUE_NAME = "uiu_q";
constexpr const char *JPEG_QUEUE_NAME = "jpeg_q";
// Easily mixed up with ENCODER_QUEUE_NAME, whose text is "encqueue"; a lookup with one does not
// find the other.
constexpr const char *RECORD_ENCODER_QUEUE_NAME = "encoder_q";
// The GL stage's way round: which of its two ways the pictures take, and where they meet.
constexpr const char *UIU_SELECTOR_NAME = "uiu_way";
constexpr const char *UIU_JOIN_NAME = "uiu_join";
constexpr const char *UIU_CAPS_NAME = "uiu_caps";
constexpr const char *PITCH_OVERLAY_NAME = "pitch";
constexpr const char *UDP_QUEUE_NAME = "udpQueue";
// Same text as the factory name UDPSINK, but this one is for finding the element again, not for
// creating it.
constexpr const char *UDPSINK_NAME = "udpsink";
constexpr const char *V4L2SOURCE_NAME = "camera";
constexpr const char *CLOCK_OVERLAY_NAME = "clockTS";
constexpr const char *REEL_OVERLAY_NAME = "reelOverlay";
constexpr const char *VIDEORATE_NAME = "videorate";

// Factory names.
constexpr const char *QUEUE = "queue";
// A tee pushes to its branches one after the other on a single thread; a queue at the head of a
// branch gives it its own thread, so that a slow branch holds up the others less.
constexpr const char *TEE = "tee";
constexpr const char *FAKESINK = "fakesink";
constexpr const char *UDPSRC = "udpsrc";
constexpr const char *UDPSINK = "udpsink";
constexpr const char *RTPJPEGPAY = "rtpjpegpay";
constexpr const char *RTPJPEGDEPAY = "rtpjpegdepay";
constexpr const char *RTPH264PAY = "rtph264pay";
constexpr const char *RTPH264DEPAY = "rtph264depay";
// Puts RTP packets back in order ahead of a depayloader, at the price of the delay set with
// LATENCY.
constexpr const char *JITTERBUFFER = "rtpjitterbuffer";
constexpr const char *ENCODER = "x264enc";
// The H.264 encoder where x264enc is not installed.
constexpr const char *OPENH264ENC = "openh264enc";
constexpr const char *H264PARSE = "h264parse";
constexpr const char *JPEGENC = "jpegenc";
constexpr const char *JPEGDEC = "jpegdec";
constexpr const char *JPEGPARSE = "jpegparse";
constexpr const char *MPPJPEGENC = "mppjpegenc";
constexpr const char *PNGENC = "pngenc";
constexpr const char *PNGDEC = "pngdec";
constexpr const char *MATROSKAMUX = "matroskamux";
constexpr const char *FILESRC = "filesrc";
constexpr const char *FILESINK = "filesink";
// Turns a single picture into a continuous video stream by repeating it.
constexpr const char *IMAGEFREEZE = "imagefreeze";
// Changes no data itself: it restricts what its neighbours may negotiate to the caps set on it.
constexpr const char *CAPSFILTER = "capsfilter";
constexpr const char *VIDEOCONVERT = "videoconvert";
constexpr const char *VIDEOSCALE = "videoscale";
constexpr const char *VIDEOCROP = "videocrop";
constexpr const char *VIDEORATE = "videorate";
constexpr const char *CLOCK_OVERLAY = "clockoverlay";
constexpr const char *TEXT_OVERLAY = "textoverlay";
// GL elements work on pictures in GL memory, so glupload goes before them and gldownload after
// them wherever a neighbour needs system memory.
constexpr const char *GLUPLOAD = "glupload";
constexpr const char *GLDOWNLOAD = "gldownload";
constexpr const char *GLCCONVERT = "glcolorconvert";
constexpr const char *GLCOLORSCALE = "glcolorscale";
constexpr const char *GLUPISUP = "glupisup";
constexpr const char *V4L2SOURCE = "v4l2src";
constexpr const char *RTSPSOURCE = "rtspsrc";
constexpr const char *ALSASRC = "alsasrc";
constexpr const char *PULSESRC = "pulsesrc";
constexpr const char *AUDIO_CONVERT = "audioconvert";
constexpr const char *AUDIO_RESAMPLE = "audioresample";
// Comes from the libav plugin, which is installed separately from the base plugins that hold
// vorbisenc.
constexpr const char *AUDIO_ENCODE = "avenc_aac";
constexpr const char *VORBISENC = "vorbisenc";

// Pad templates.
constexpr const char *SRC_PAD = "src";
constexpr const char *SINK_PAD = "sink";
// A template and not a finished pad name: each request fills in a number, giving src_0, src_1 and
// so on. Pads got this way have to be released on the element as well as unreferenced.
constexpr const char *SRC_REQUEST_PAD = "src_%u";
// matroskamux offers separate templates for video and audio, so the kind of stream decides which
// of these two is requested.
constexpr const char *VIDEO_REQUEST_PAD = "video_%u";
constexpr const char *AUDIO_REQUEST_PAD = "audio_%u";

// Property names.
constexpr const char *NAME = "name";
constexpr const char *CAPS = "caps";
constexpr const char *LOCATION = "location";
constexpr const char *PORT = "port";
// A full queue normally blocks whatever feeds it; a leaky one drops buffers instead, which keeps a
// live source running.
constexpr const char *LEAKY = "leaky";
// Whether a sink holds each buffer until its time on the clock or handles it on arrival.
constexpr const char *SYNC = "sync";
// With this on, a sink completes its change to PAUSED only when a first buffer arrives, so a
// branch that gets no data can hold up the whole pipeline's start.
constexpr const char *ASYNC = "async";
constexpr const char *DEVICE = "device";
constexpr const char *ZOOM = "zoom";
constexpr const char *Z_ROTATION = "zrot";
constexpr const char *TIME_FORMAT = "time-format";
constexpr const char *TEXT = "text";
constexpr const char *QUALITY = "quality";
// Counted in milliseconds by rtpjitterbuffer and rtspsrc.
constexpr const char *LATENCY = "latency";
// On videocrop these four are pixels taken off each side: left 100 and right 100 make a picture
// 1920 wide come out 1720 wide.
constexpr const char *TOP = "top";
constexpr const char *BOTTOM = "bottom";
constexpr const char *LEFT = "left";
constexpr const char *RIGHT = "right";

// Time and date formats of the overlays.
constexpr const char *TIME_FMT_24_HR = "%H:%M";
// Five past two in the afternoon reads "02:05 PM" here and "14:05" in the 24-hour form; the text
// for %p depends on the locale.
constexpr const char *TIME_FMT_12_HR = "%I:%M %p";
constexpr const char *DATE_FMT_YYYY_MM_DD = "%Y/%m/%d";
// The third of April begins 04/03 in this form and 03/04 in the next, so the two cannot be told
// apart from the picture alone.
constexpr const char *DATE_FMT_MM_DD_YY = "%m/%d/%y";
constexpr const char *DATE_FMT_DD_MM_YY = "%d/%m/%y";

constexpr const char *TEMP_VIDEO_NAME = "/tmp/video.avi";

}

namespace VALD_GST_TYPES {

// Payloader of the display branch.
enum ePayloaderType {
    PAYLOADER_PASSTHROUGH = 0, // the tee's RTP packets go out as they are
    PAYLOADER_H264 = 1,
    PAYLOADER_JPEG = 2
};

// Encoder of the picture branch.
enum ePictureEncoder {
    PICTURE_PASSTHROUGH = 0, // the tee's buffers are written as they are
    PICTURE_PNG = 1,
    PICTURE_JPEG = 2
};

// Encoder of the encoder branch.
enum ePipelineEncoder {
    // Numbers do not carry over between these enums: 1 is H.264 for the payloader, PNG for the
    // picture branch and JPEG here. Zero means H.264 here, while in the other two it means
    // passthrough.
    ENCODER_H264 = 0,
    ENCODER_JPEG = 1
};

}

#endif // VALDGSTTYPES_H
