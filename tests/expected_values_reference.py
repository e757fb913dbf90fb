#!/usr/bin/env python3
"""Derives the expected values in expected_values_test.cpp apart from the program:
single-precision entries, double-precision arithmetic and sine, one rounding at the end.

    tests/expected_values_reference.py U Theta_d Theta_alfa Theta_beta
"""
import math
import struct
import sys


def f32(x):
    """Rounds a double to the nearest single-precision value."""
    return struct.unpack('f', struct.pack('f', x))[0]


PI = 3.141592653589793
MODES = ('DEG', 'RAD', 'GRAD')


def sine_argument(theta, mode):
    theta = f32(theta)
    return {'DEG': (theta * PI) / 180, 'RAD': theta, 'GRAD': (((theta * PI) / 180) * 360) / 400}[mode]


def lambda_min(u):
    return f32(f32(1240.0) / f32(u))


def d_candidates(lambda_min_entered, theta_d):
    values = {}
    for mode in MODES:
        s = math.sin(sine_argument(theta_d, mode))
        q = f32(lambda_min_entered) / (s + s)
        values[mode] = f32(abs(q) if mode == 'RAD' else q)
    return values


def line_candidates(d_entered, theta):
    doubled = f32(f32(d_entered) + f32(d_entered))
    return {mode: f32(math.sin(sine_argument(theta, mode)) * doubled) for mode in MODES}


def energy_fJ(wavelength_entered):
    return f32(198.647 / f32(wavelength_entered))


def energy_eV(energy_fJ_entered):
    return f32(f32(10000 * f32(energy_fJ_entered)) / 1.602)


if __name__ == '__main__':
    u, theta_d, theta_alfa, theta_beta = map(float, sys.argv[1:5])
    print('Lambda_min', repr(lambda_min(u)))
    d = d_candidates(lambda_min(u), theta_d)
    print('d', d)
    alfa = line_candidates(d['DEG'], theta_alfa)
    beta = line_candidates(d['DEG'], theta_beta)
    print('Lambda_alfa', alfa)
    print('Lambda_beta', beta)
    print('EJ', repr(energy_fJ(alfa['DEG'])), repr(energy_fJ(beta['DEG'])))
    print('E', repr(energy_eV(energy_fJ(alfa['DEG']))), repr(energy_eV(energy_fJ(beta['DEG']))))
