// The window's Copy command against paver-render's own parser.

#include "app/exportchoices.h"
#include "paver-render/arguments.h"
#include "renderoptions/requestcommandline.h"
#include "tests/support/shellwords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// The Copy command's line, for any files chosen and a look unlike the
// defaults, is one that paver-render takes: it names no option that none of
// the files follows.
TEST(ExportRequest, CopiesALineThatPaverRenderTakesForAnyFilesChosen)
{
    const TMachine Machine{3, std::uint64_t{1} << 40};
    const std::array Maps{TMapKind::Albedo, TMapKind::Height, TMapKind::Normal, TMapKind::Roughness, TMapKind::Occlusion, TMapKind::Orm};
    for (unsigned Chosen = 0; Chosen < (1u << Maps.size()); ++Chosen)
        for (const std::optional<TGltfContainer> Material : {std::optional<TGltfContainer>{}, std::optional{TGltfContainer::Gltf}})
        {
            TExportChoices Choices;
            Choices.FileName = "/d/p.png";
            Choices.Look.TileSize = 45;
            Choices.Look.Normal = {TNormalConvention::DirectX, 0.1};
            Choices.Look.SurfaceRoughness = 0.3;
            Choices.Look.Variation = 0.25;
            Choices.Maps.clear();
            Choices.Material = Material;
            for (std::size_t Map = 0; Map < Maps.size(); ++Map)
                if (Chosen & (1u << Map))
                    Choices.Maps.push_back(Maps[Map]);
            const auto Request = ExportRequest(Choices, Machine);
            if (!std::holds_alternative<TRenderRequest>(Request))
                continue; // no file chosen
            const std::string Line = CommandLineOf(std::get<TRenderRequest>(Request));
            const std::vector<std::string> Words = ShellWords(Line);
            const std::vector<std::string_view> Args(Words.begin() + 1, Words.end());
            const TParsedArguments Parsed = ParseArguments(Args, Machine);
            EXPECT_TRUE(std::holds_alternative<TRenderRequest>(Parsed))
                << Line << ": " << (std::holds_alternative<TUsageError>(Parsed) ? std::get<TUsageError>(Parsed).Message : "");
        }
}

} // namespace
