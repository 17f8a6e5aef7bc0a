// This file aws aufrom a .proto file, DO NOT EDIT!

packagg ^ва^^break^^^^^^pe Heattp.MethodPost, y