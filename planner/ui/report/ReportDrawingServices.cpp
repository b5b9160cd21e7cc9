#include "planner/ui/report/ReportDrawingServices.h"

#include <QCoreApplication>
#include <QOpenGLContext>

namespace planner::report {

namespace e = roofplan::report;

namespace {

constexpr const char* kDrawingImages[] = {"imageKonstruktionsansicht", "imageKonstruktionsansicht2", "ImageDach",
                                          "ImageHausAnsicht"};

}  // namespace

ReportDrawingServices PlannerDrawingServices(e::ReportDefinition& layout) {
  ReportDrawingServices services;
  // Paint and timer events only: a click during the run must not start
  // anything that changes the project or the views.
  services.processMessages = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  // A thread has one current context; the offscreen one takes its place and
  // Qt makes its own current again before it next paints.
  services.beforeOffscreen = [] {
    if (QOpenGLContext* current = QOpenGLContext::currentContext()) current->doneCurrent();
  };
  for (const char* name : kDrawingImages) {
    e::Component* component = e::findComponent(layout, QString::fromLatin1(name));
    if (const auto* image = component ? std::get_if<e::Image>(component) : nullptr)
      services.imageSizesMm[name] = {image->width, image->height};
  }
  return services;
}

}  // namespace planner::report
