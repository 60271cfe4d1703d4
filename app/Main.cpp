// Program entry: the application with its hidden machine window, which shows the menu.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/Fonts.h"

int main(int, char**) {
  using namespace velmora;
  std::unique_ptr<TApplication> application;
  try {
    application = std::make_unique<TApplication>();
    application->Title = "ぱちすろ \"ベルモラ\"";
    application->ShowMainForm = false;
    RequireFonts();
    auto form1 = std::make_unique<TForm1>();
    application->MainForm = form1.get();
    application->OnCloseRequest = [&form1] { form1->CloseRequested(); };
    application->Run();
    application->OnCloseRequest = nullptr;
    form1.reset();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: %s\n", e.what());
    if (application) application->ShowException(e);
  }
  return 0;
}
