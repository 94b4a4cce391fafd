#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/videorecorder.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// A temporary folder of its own and a search path holding only a stand-in
// encoder (or nothing), both restored afterwards.
class VideoRecorder : public ::testing::Test {
 protected:
  std::string root, bin, temp, oldPath;

  void SetUp() override {
    char tmpl[] = "/tmp/video_testXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    bin = root + "/bin";
    temp = root + "/temp";
    mkdir(bin.c_str(), 0700);
    mkdir(temp.c_str(), 0700);
    TStringNomFitx::Set_this_Path_Temp(temp.c_str());
    const char* p = std::getenv("PATH");
    oldPath = p ? p : "";
    setenv("PATH", bin.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    TStringNomFitx::Set_this_Path_Temp("");
    TStringErr_i err;
    TIteradorFitx::Borra_Carpeta(TStringNomFitx(root.c_str()), err, nullptr, true);
  }
  // The stand-in records its arguments one a line, drains its input, then
  // runs body (with $out the last argument).
  void Encoder(const std::string& body) {
    const std::string path = bin + "/ffmpeg";
    std::ofstream s(path);
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " << root << "/args; done\n"
      << "while read -r l; do :; done\nfor out in \"$@\"; do :; done\n"
      << body << "\n";
    s.close();
    chmod(path.c_str(), 0700);
  }
  std::string Frames() { return temp + "/video"; }
};

TEST_F(VideoRecorder, StandardSizes) {
  VectorS<DString> list(5, 5);
  TGrabadorAVI::GetListaTamanyos(list);
  ASSERT_EQ(list.Numero(), 5);
  EXPECT_STREQ(list[0].c_str(), "640  X  360");
  EXPECT_STREQ(list[4].c_str(), "4096  X  2306");
  int w = 0, h = 0;
  EXPECT_TRUE(TGrabadorAVI::GetStandardSize(2, w, h));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, -720);
  EXPECT_FALSE(TGrabadorAVI::GetStandardSize(5, w, h));
  EXPECT_FALSE(TGrabadorAVI::GetStandardSize(-1, w, h));
  TStringNomFitx name;
  GetImageTempName(name, 7);
  EXPECT_EQ(std::string(name.c_str()), Frames() + "/img007.bmp");
  GetImageTempName(name, 1234);
  EXPECT_EQ(std::string(name.nom_fitx_ext()), "img1234.bmp");
  GetImageTempName(name, -1);
  EXPECT_EQ(std::string(name.nom_fitx_ext()), "img%03d.bmp");
}

TEST_F(VideoRecorder, InitChecksTheDestinationWithItsExtension) {
  const std::string taken = root + "/taken.mp4";
  std::ofstream(taken) << "old";
  TStringErr_i err;
  {
    TGrabadorAVI r;  // "taken" becomes "taken.mp4", which exists
    EXPECT_FALSE(r.Init(nullptr, TStringNomFitx((root + "/taken").c_str()), 4, 4, 25, err));
    EXPECT_EQ(std::string(err.c_str()), "Error: file already exists: " + taken);
  }
  TGrabadorAVI r;
  ASSERT_TRUE(r.Init(nullptr, TStringNomFitx((root + "/clip").c_str()), 4, 4, 25, err)) << err.c_str();
  EXPECT_EQ(std::string(r.Destination().c_str()), root + "/clip.mp4");
  EXPECT_TRUE(Exists(Frames()));
  EXPECT_FALSE(r.Init(nullptr, TStringNomFitx((root + "/other.avi").c_str()), 4, 4, 25, err));
  EXPECT_EQ(std::string(err.c_str()), "Error, init, already done!");
  EXPECT_EQ(ReadAll(taken), "old");
}

TEST_F(VideoRecorder, FramesAreResizedAndMadeTrueColour) {
  TGrabadorAVI r;
  TStringErr_i err;
  ASSERT_TRUE(r.Init(nullptr, TStringNomFitx((root + "/v").c_str()), 8, -6, 25, err));
  TDibIG frame;
  ASSERT_TRUE(frame.Crea(3, 3, 8));
  const bool written = r.Nueva_Imagen(frame, err);
  EXPECT_EQ(frame.Width(), 8);
  EXPECT_EQ(frame.AHeight(), 6);
  EXPECT_EQ(frame.Bits_Per_Pixel(), 24);
  EXPECT_EQ(r.FrameCount(), 1);  // counted whether or not its file was written
  EXPECT_TRUE(written) << err.c_str();
  TDibIG back;
  ASSERT_TRUE(back.ReadFile_BMP(TStringNomFitx((Frames() + "/img000.bmp").c_str()), err, nullptr)) << err.c_str();
  EXPECT_EQ(back.Width(), 8);
  EXPECT_EQ(back.AHeight(), 6);
  EXPECT_EQ(back.Bits_Per_Pixel(), 24);
  EXPECT_TRUE(r.Nueva_Imagen(frame, err));
  EXPECT_TRUE(Exists(Frames() + "/img001.bmp"));
}

TEST_F(VideoRecorder, WithoutEncoderProgramUnreadableFramesMakeNoVideo) {
  TGrabadorAVI r;
  TStringErr_i err;
  ASSERT_TRUE(r.Init(nullptr, TStringNomFitx((root + "/v").c_str()), 4, 4, 25, err));
  std::ofstream(Frames() + "/img000.bmp") << "frame";
  EXPECT_FALSE(r.Cierra(err, false, nullptr));
  EXPECT_STRNE(err.c_str(), "") << "a failure says why";
  EXPECT_TRUE(Exists(Frames() + "/img000.bmp"));  // frames kept
  EXPECT_FALSE(Exists(root + "/v.mp4"));
  // Stopped: a new recording may start.
  EXPECT_TRUE(r.Init(nullptr, TStringNomFitx((root + "/w").c_str()), 4, 4, 25, err));
  EXPECT_FALSE(Exists(Frames() + "/img000.bmp"));  // the next Init empties the folder
}

TEST_F(VideoRecorder, WithoutEncoderProgramGStreamerEncodesTheFrames) {
  TGrabadorAVI r;
  TStringErr_i err;
  const std::string dest = root + "/clip; rm x";
  ASSERT_TRUE(r.Init(nullptr, TStringNomFitx(dest.c_str()), 16, -16, 10, err));
  for (int i = 0; i < 5; i++) {
    TDibIG frame;
    ASSERT_TRUE(frame.Crea(16, 16, 24));
    ASSERT_TRUE(r.Nueva_Imagen(frame, err)) << err.c_str();
  }
  if (!r.Cierra(err, false, nullptr)) {
    if (std::string(err.c_str()).find("not available") != std::string::npos)
      GTEST_SKIP() << "no video encoder on this system: " << err.c_str();
    FAIL() << err.c_str();
  }
  const std::string video = ReadAll(dest + ".mp4");
  ASSERT_GT(video.size(), 8u);
  EXPECT_EQ(video.substr(4, 4), "ftyp");  // an MP4 file
  EXPECT_FALSE(Exists(Frames()));
}

TEST_F(VideoRecorder, EncoderGetsAnArgumentVectorAndItsVideoIsMoved) {
  Encoder("echo 'frame=  2 fps=0.0'; printf mp4 > \"$out\"");
  // Blanks, quotes and a semicolon in the destination reach nobody's shell.
  const std::string dest = root + "/my \"clip\"; rm -rf x.mp4";
  TGrabadorAVI r;
  TStringErr_i err;
  ASSERT_TRUE(r.Init(nullptr, TStringNomFitx(dest.c_str()), 4, 4, 30, err));
  std::ofstream(Frames() + "/img000.bmp") << "frame";
  ASSERT_TRUE(r.Cierra(err, false, nullptr)) << err.c_str();
  const std::string args = ReadAll(root + "/args");
  EXPECT_EQ(args, "-framerate\n30\n-i\n" + Frames() + "/img%03d.bmp\n-pix_fmt\nyuv420p\n" + Frames() +
                      "/output.mp4\n");
  EXPECT_EQ(ReadAll(dest), "mp4");
  EXPECT_FALSE(Exists(Frames()));  // frames deleted after success
}

TEST_F(VideoRecorder, EncoderFailuresAreReported) {
  const struct {
    const char* body;
    const char* error;  // start of the reported text
  } cases[] = {
      {"echo 'Error opening input files: no such file'; exit 1", "Error opening input files"},
      {"exit 3", "ffmpeg failed, exit code 3"},
      {": > \"$out\"", "output mp4 file creation error"},
      {"exit 0", "output mp4 file creation error"},
  };
  for (const auto& c : cases) {
    Encoder(c.body);
    TGrabadorAVI r;
    TStringErr_i err;
    const std::string dest = root + "/fail.mp4";
    ASSERT_TRUE(r.Init(nullptr, TStringNomFitx(dest.c_str()), 4, 4, 25, err));
    std::ofstream(Frames() + "/img000.bmp") << "frame";
    EXPECT_FALSE(r.Cierra(err, false, nullptr)) << c.body;
    EXPECT_EQ(std::string(err.c_str()).rfind(c.error, 0), 0u) << c.body << ": " << err.c_str();
    EXPECT_FALSE(Exists(dest)) << c.body;
    EXPECT_TRUE(Exists(Frames() + "/img000.bmp")) << c.body;
  }
}

}  // namespace
