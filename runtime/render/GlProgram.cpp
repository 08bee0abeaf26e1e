/*
 * Builds an OpenGL program from a vertex and a fragment source, turning compile and link failures
 * into exceptions that carry the driver's log. The constructor compiles both stages, links them
 * and drops the shader objects, leaving the program as the only GL object owned. Uniform locations
 * are then looked up by name on first use and cached.
 */
#include "runtime/render/GlProgram.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so that an empty log still reads as a terminated string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum stage, const char* source, const std::string& name) {
  const GLuint shader = glCreateShader(stage);
  // The preamble goes first because #version must precede the rest of the source.
  const char* const parts[] = {glslPreamble(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("The " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fragment = 0;
  // The destructor does not run when a constructor throws, so the vertex shader has to be freed
  // here.
  try {
    fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion; they go when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(program_, true);
    glDeleteProgram(program_);
    throw std::runtime_error("The " + name + " shader program does not link: " + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

GLint GlProgram::uniform(const std::string& name) {
  const auto found = uniforms_.find(name);
  if (found != uniforms_.end()) return found->second;
  const GLint location = glGetUniformLocation(program_, name.c_str());
  // A location of -1 is cached too, so a missing name asks the driver once.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine
