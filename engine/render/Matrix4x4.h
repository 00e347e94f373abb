#pragma once
// 4x4 matrices for the renderer and for camera maths. Column-major storage (m[col * 4 + row])
// so the floats go to the GPU as they are.
#include "engine/core/Math.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(const Vector4& v) const;
    /// Full projective transform of a point, divided by w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Affine part only (no divide): for model and view matrices.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;

    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s);
    /// Left-handed camera space (z forward) to OpenGL clip space: z = near maps to -1,
    /// z = far to +1. `fovY` in degrees.
    static Matrix4x4 Perspective(float fovY, float aspect, float near, float far);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);
    /// General inverse; the identity when the matrix is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
};

}  // namespace engine
