# A thin layer over the scripts in tools/ and the CMake presets.
.PHONY: play play-snarlgt test setup build package screenshots clean

play:
	bash tools/play.sh plumw10

play-snarlgt:
	bash tools/play.sh snarlgt

test:
	bash tools/test.sh

setup:
	bash tools/setup.sh

build: setup
	cmake --preset release && cmake --build --preset release -j$$(nproc)

# The Debian package: build/deb/pcquiz_VERSION_ARCH.deb.
package:
	CMAKE_BUILD_PARALLEL_LEVEL=$$(nproc) cmake --workflow --preset deb

screenshots:
	bash tools/screenshots.sh

clean:
	rm -rf build
