# A thin layer over the scripts in tools/ and the CMake presets.
.PHONY: play play-snarlgt test setup build package screenshots web web-test clean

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

# The Debian package from debian/, built in a clean copy of the tree:
# build/deb/pcquiz_VERSION_ARCH.deb, with the source package beside it.
package:
	bash tools/package.sh

# The site that plays both programs in a browser: build/web/site/ (emscripten).
web:
	cmake --preset web && cmake --build --preset web -j$$(nproc)

# Both programs played in Chromium, compared with the native build's headless snapshots
# (builds the native programs and the site first).
web-test:
	bash tools/web_test.sh

screenshots:
	bash tools/screenshots.sh

clean:
	rm -rf build
