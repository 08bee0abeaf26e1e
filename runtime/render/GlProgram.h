#pragma once

#include "runtime/gl/Gl.h"

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace engine {

// A linked vertex + fragment shader program. The sources leave out the
// #version line: each gets the current context's (glslPreamble), so one
// source serves GLSL 3.30 and GLSL ES 3.00. Throws std::runtime_error with
// the driver's log when a shader does not compile or link.
class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const { glUseProgram(program_); }
  // -1 for a uniform the driver optimised away; setting that is harmless.
  GLint uniform(const std::string& name);

  void set(const std::string& name, int value) { glUniform1i(uniform(name), value); }
  void set(const std::string& name, float value) { glUniform1f(uniform(name), value); }
  void set(const std::string& name, glm::vec2 value) { glUniform2f(uniform(name), value.x, value.y); }
  void set(const std::string& name, glm::vec3 value) { glUniform3f(uniform(name), value.x, value.y, value.z); }
  void set(const std::string& name, glm::vec4 value) { glUniform4f(uniform(name), value.x, value.y, value.z, value.w); }
  void set(const std::string& name, const glm::mat4& value) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &value[0][0]); }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
