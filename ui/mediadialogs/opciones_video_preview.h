#pragma once
// The small stay-on-top window that shows the camera preview of the video
// options. Its panel hosts the video component. Main thread.

#include <QWidget>

class TForm_Opciones_Video_Preview : public QWidget {
 public:
  // Message the options window sends: 0 when it closes (the page's video
  // ends), otherwise when it opens (the window follows the preview option).
  static constexpr int WM_OPCIONES_VIDEO_PREVIEW_HIDE_FORM = 31606;

  // Hidden; placed at the bottom right of owner's window when there is one.
  explicit TForm_Opciones_Video_Preview(QWidget* owner);
  QWidget* GetPreview() { return PanelVideoGrabber; }
  void Msg_WM_OPCIONES_VIDEO_PREVIEW_HIDE_FORM(int wParam, int lParam);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QWidget* PanelVideoGrabber;
};

// The window, once the video options made it.
extern TForm_Opciones_Video_Preview* Form_Opciones_Video_Preview;
