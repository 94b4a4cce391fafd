#include <gst/gst.h>

#include <cstdio>
#include <string>

#include "platform/video/capturavideo.h"

namespace platform {

bool CodificaImagenesVideo(const std::string& pattern, int count, int rate, const std::string& output,
                           std::string& error) {
  if (!gst_init_check(nullptr, nullptr, nullptr)) {
    error = "GStreamer could not be started: video recording is not available";
    return false;
  }
  for (const char* element : {"multifilesrc", "gdkpixbufdec", "avenc_mpeg4", "mp4mux"}) {
    GstElementFactory* f = gst_element_factory_find(element);
    if (!f) {
      error = std::string("GStreamer element ") + element + " not found: video recording is not available";
      return false;
    }
    gst_object_unref(f);
  }
  if (count <= 0) {
    error = "no pictures to encode";
    return false;
  }
  char description[400];
  snprintf(description, sizeof description,
           "multifilesrc name=src index=0 stop-index=%d caps=image/bmp,framerate=%d/1 ! gdkpixbufdec ! "
           "videoconvert ! video/x-raw,format=I420 ! avenc_mpeg4 bitrate=4000000 ! mp4mux ! filesink name=sink",
           count - 1, rate > 0 ? rate : 20);
  GError* gerror = nullptr;
  GstElement* pipeline = gst_parse_launch(description, &gerror);
  if (!pipeline || gerror) {
    error = std::string("the video encoder could not be built: ") + (gerror ? gerror->message : "");
    if (gerror) g_error_free(gerror);
    if (pipeline) gst_object_unref(pipeline);
    return false;
  }
  // Paths go in as properties, never into the description.
  auto set = [&](const char* name, const std::string& value) {
    GstElement* e = gst_bin_get_by_name(GST_BIN(pipeline), name);
    g_object_set(e, "location", value.c_str(), nullptr);
    gst_object_unref(e);
  };
  set("src", pattern);
  set("sink", output);
  bool ok = gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
  if (!ok) error = "the video encoder could not start";
  if (ok) {
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* m = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE,
                                               static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR) {
      GError* e = nullptr;
      gst_message_parse_error(m, &e, nullptr);
      error = std::string("video encoding failed: ") + (e ? e->message : "");
      if (e) g_error_free(e);
      ok = false;
    }
    if (m) gst_message_unref(m);
    gst_object_unref(bus);
  }
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return ok;
}

}  // namespace platform
